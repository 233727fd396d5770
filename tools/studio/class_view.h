#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/attempt_record.h"
#include "analysis/item_statistics.h"

namespace quizora::studio {

class ResultsFolder;

// One attempt file that was read, of the test shown.
struct ClassAttempt {
    std::string file;  // its name in the folder (UTF-8)
    std::shared_ptr<const AttemptRecord> record;
};

// Everything the results page shows of a folder at one moment. Made on the
// watcher's thread and handed to the window whole; never changed after.
struct ClassView {
    std::filesystem::path folder;
    std::string test;                    // the test whose attempts are shown (UTF-8); empty: none yet
    std::vector<ClassAttempt> attempts;  // the latest finished first
    ItemStatistics statistics;           // of those attempts
    int passed = 0;
    int failed = 0;  // attempts of a test without a pass threshold count in neither
    // The folder's problem and the files that are not shown, with why, in Russian.
    std::vector<std::string> warnings;
};

// The attempts of one test in what has been read of `folder`: of the test
// open in the editor (`preferredTest`, UTF-8) when the folder holds it,
// otherwise of the test most files are of. Files of other tests, damaged
// ones and those of another format are named in the warnings.
ClassView ViewClass(const ResultsFolder& folder, std::string_view preferredTest);

}  // namespace quizora::studio
