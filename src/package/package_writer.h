#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quizora {

// One item to be written into a package: name (Windows-1251) and bytes.
struct PackageEntry {
    std::string name;
    std::string data;
};

// The bytes of a package whose records start at `tableOffset`: the records
// back to back, then the trailer. Appending them to a file of exactly
// `tableOffset` bytes makes that file carry the package.
std::string EncodePackage(const std::vector<PackageEntry>& entries, std::uint32_t tableOffset);

// `prefix` followed by a package of `entries`: what a test executable holds.
std::string BuildPackagedFile(const std::string& prefix, const std::vector<PackageEntry>& entries);

// A package entry holding a definition in plain Windows-1251 text, stored
// scrambled as the player expects item 0.
PackageEntry DefinitionEntry(std::string name, std::string plainText);

}  // namespace quizora
