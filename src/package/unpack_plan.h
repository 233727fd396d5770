#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "package/quizora_error.h"

namespace quizora {

class PackageArchive;

// One media item of a test as a file: its name (Windows-1251) and bytes
// (held by the package).
struct UnpackedItem {
    std::string name;
    std::string_view bytes;
};

// What unpacking a test writes, all checked before anything is written: a
// new folder under the test's name, the definition in it as the test's
// name with ".ini", and every media item under its own name.
struct UnpackPlan {
    std::string testName;        // Windows-1251: the folder's name
    std::string definitionName;  // Windows-1251: testName + ".ini"
    std::string definitionText;  // plain Windows-1251, as the package holds it
    std::vector<UnpackedItem> media;
};

// A test that cannot be unpacked as it is. The text names every cause (up
// to a bound), in Russian UTF-8 with names shown by VisibleText; the
// caller says what was refused.
class UnpackRefused : public QuizoraError {
public:
    using QuizoraError::QuizoraError;
};

// A package item as the plan reads it: its name and its bytes as stored
// (item 0 scrambled).
struct PackageItemView {
    std::string_view name;
    std::string_view bytes;
};

// The plan for the items of a package (item 0 the definition), which must
// outlive it. Refused, with one message naming every cause: a test name or
// item name that cannot be a file of its own (ItemFileNameProblem), two
// names that are one file where letter case does not count (a media item
// against another or against the definition), more items or bytes than
// MaxUnpackedItems and MaxUnpackedBytes, no items. quizora-pack build asks
// the same of the package it is about to write.
UnpackPlan PlanUnpacking(const std::vector<PackageItemView>& items);
UnpackPlan PlanUnpacking(PackageArchive& package);

}  // namespace quizora
