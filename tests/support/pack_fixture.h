#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace quizora::testing {

// Runs the real quizora-pack in a fresh folder of its own.
class PackFixture : public ::testing::Test {
protected:
    struct RunResult {
        int status;
        std::string out;
        std::string err;
    };

    // Arguments and output are UTF-8, as on a Linux terminal; on Windows
    // quizora-pack takes its arguments as wide characters.
    RunResult Run(const std::vector<std::string>& arguments) {
        const auto out = dir_.Path() / "stdout.txt";
        const auto err = dir_.Path() / "stderr.txt";
        const int status = RunProgram(QUIZORA_PACK_PATH, arguments, out, err);
        return {status, ReadBytes(out), ReadBytes(err)};
    }
    // The full path of `name` in the test's folder, as UTF-8.
    std::string P(const std::string& name) { return Utf8(dir_.Path() / U8Path(name)); }

    TempDir dir_;
};

}  // namespace quizora::testing
