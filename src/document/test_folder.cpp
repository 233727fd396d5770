/*
 * Unpacks a test package into a folder: item 0 is the definition, which is unscrambled before it
 * is written, and the items after it are copied as they are. Both kinds of name go through
 * ItemFile before a path is made.
 */
#include "document/test_folder.h"

#include "package/cp1251.h"
#include "package/crypt_mem_ini_file.h"
#include "package/quizora_error.h"
#include "package/rda_file.h"
#include "platform/file_names.h"

namespace quizora::document {

namespace {

std::filesystem::path ItemFile(const std::filesystem::path& folder, const std::string& name) {
    // A separator or a colon could lead the joined path out of the folder, as "." and ".." could,
    // so such names throw.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\:") == std::string::npos;
    if (!plain) throw QuizoraError("недопустимое имя файла в пакете: " + cp1251::ToUtf8(name));
    return folder / PathFromText(name);
}

}  // namespace

std::filesystem::path UnpackTest(const std::filesystem::path& executable, const std::filesystem::path& folder) {
    TRDAFile package;
    package.LoadFromFile(executable);
    if (package.Count() == 0) throw QuizoraError("в файле нет теста");

    TRDAFileItem& definition = package.Items(0);
    // A copy, because Unscramble works in place.
    std::string text(definition.Data.View());
    TCryptMemIniFile::Unscramble(text.data(), text.size());
    // The last three characters give way to ".ini"; a name of three or fewer becomes "test".
    std::string testName = definition.Name.size() > 3 ? definition.Name.substr(0, definition.Name.size() - 3) : "test";

    std::filesystem::create_directories(folder);
    const auto definitionFile = ItemFile(folder, testName + ".ini");
    WriteFileReplacing(definitionFile, text);
    for (int i = 1; i < package.Count(); ++i) {
        TRDAFileItem& item = package.Items(i);
        WriteFileReplacing(ItemFile(folder, item.Name), item.Data.View());
    }
    return definitionFile;
}

}  // namespace quizora::document
