/*
 * Fills the caller's archive from a file, turning both a QuizoraError and an archive without items
 * into an InputError that names the file.
 */
#include "commands.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"

namespace quizora::pack {

void LoadPackage(const std::filesystem::path& file, PackageArchive& package) {
    try {
        package.LoadFromFile(file);
    } catch (const QuizoraError& error) {
        throw InputError(ShowPath(file) + ": " + error.what());
    }
    if (package.Count() == 0) throw InputError(ShowPath(file) + ": в файле нет пакета теста");
}

}  // namespace quizora::pack
