#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"
#include "fake_window_host.h"
#include "package/cp1251.h"
#include "package/package_writer.h"
#include "testing/attempt_context.h"

namespace quizora::testing {

// The attempt rules' own context and nothing above it: completion is only
// recorded, as the results layer would be asked for it.
class AttemptUnderTest final : public AttemptContext {
public:
    using AttemptContext::AttemptContext;

    void CompleteAttempt(bool expired) override { completions.push_back(expired); }

    std::vector<bool> completions;  // each request to complete, and whether time ran out
};

// Loads a package whose item 0 is `definitionUtf8`, named `itemName` (the
// test's name plus ".qz"), followed by `media` (name, bytes); names and
// texts are written in UTF-8 and stored as Windows-1251, as quizora-pack does.
inline void LoadTestInto(CoreContext& context, const std::string& definitionUtf8, const std::string& itemName,
                         const std::vector<PackageEntry>& media) {
    std::vector<PackageEntry> entries{DefinitionEntry(cp1251::FromUtf8(itemName), cp1251::FromUtf8(definitionUtf8))};
    for (const auto& entry : media) entries.push_back({cp1251::FromUtf8(entry.name), entry.data});
    MemoryStream stream(BuildPackagedFile("player", entries));
    context.package.Clear();
    context.package.LoadFromStream(stream);
    const std::string& name = context.package.Items(0).Name;
    context.testName = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
}

// Tests of the attempt rules: an attempt over a fake platform and fake
// windows, with a test package built in memory.
class AttemptFixture : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeWindowHost windows;
    AttemptUnderTest program{platform, windows};

    void LoadTest(const std::string& definitionUtf8, const std::string& itemName = "Тест.qz",
                  const std::vector<PackageEntry>& media = {}) {
        LoadTestInto(program, definitionUtf8, itemName, media);
    }

    static std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }
    static std::string C(std::string_view utf8) { return cp1251::FromUtf8(utf8); }
};

}  // namespace quizora::testing
