#include "class_view.h"

#include <algorithm>
#include <map>

#include "results_folder.h"

namespace quizora::studio {

namespace {

// The test the page shows: the editor's when the folder holds it, else the
// one most files are of (the first by file name among equals).
std::string ChosenTest(const ResultsFolder& folder, std::string_view preferredTest) {
    std::map<std::string, int> files;
    int most = 0;
    for (const auto& [name, entry] : folder.Entries()) {
        if (!entry.record) continue;
        if (!preferredTest.empty() && entry.record->test == preferredTest) return entry.record->test;
        most = std::max(most, ++files[entry.record->test]);
    }
    for (const auto& [name, entry] : folder.Entries()) {
        if (entry.record && files[entry.record->test] == most) return entry.record->test;
    }
    return {};
}

}  // namespace

ClassView ViewClass(const ResultsFolder& folder, std::string_view preferredTest) {
    ClassView view;
    view.folder = folder.Folder();
    view.test = ChosenTest(folder, preferredTest);
    if (!folder.FolderProblem().empty()) view.warnings.push_back(folder.FolderProblem());
    for (const auto& [name, entry] : folder.Entries()) {
        if (!entry.Settled()) continue;
        if (!entry.record) {
            view.warnings.push_back("«" + name + "»: " + entry.problem);
        } else if (entry.record->test != view.test) {
            view.warnings.push_back("«" + name + "»: ответы другого теста («" + entry.record->test + "»)");
        } else {
            view.attempts.push_back({name, entry.record});
        }
    }
    // The names' order first, so the statistics do not depend on finishing times that are equal.
    ClassResults results(view.test);
    for (const auto& attempt : view.attempts) {
        results.Add(*attempt.record);
        if (attempt.record->passed) ++(*attempt.record->passed ? view.passed : view.failed);
    }
    view.statistics = ComputeStatistics(results);
    std::stable_sort(view.attempts.begin(), view.attempts.end(), [](const ClassAttempt& a, const ClassAttempt& b) {
        return a.record->finished > b.record->finished;
    });
    return view;
}

}  // namespace quizora::studio
