#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attempt_fixture.h"
#include "fake_platform.h"
#include "fake_window_host.h"
#include "package/cp1251.h"
#include "package/package_writer.h"
#include "app/program.h"
#include "start/start_press.h"

namespace quizora::testing {

// A Program over a fake platform and fake windows, with a test package
// built in memory. Definitions and names are written in UTF-8 and stored
// as Windows-1251, as quizora-pack does.
class ProgramFixture : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeWindowHost windows;
    Program program{platform, windows};

    // Loads a package whose item 0 is `definitionUtf8`, named `itemName`
    // (the test's name plus ".qz"), followed by `media` (name, bytes).
    void LoadTest(const std::string& definitionUtf8, const std::string& itemName = "Тест.qz",
                  const std::vector<PackageEntry>& media = {}) {
        LoadTestInto(program, definitionUtf8, itemName, media);
    }

    // Loads the test and starts it as the start press does, for a student
    // "a" of group "b".
    void StartAsThePressDoes(const std::string& definitionUtf8) {
        LoadTest(definitionUtf8);
        program.attempt.EnterFullName("a");
        program.attempt.EnterGroup("b");
        StartPress(program);
        ASSERT_TRUE(program.attempt.Underway());
    }

    static std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }
    static std::string C(std::string_view utf8) { return cp1251::FromUtf8(utf8); }
};

}  // namespace quizora::testing
