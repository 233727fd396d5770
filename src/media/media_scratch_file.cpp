#include "media/media_scratch_file.h"

#include "package/quizora_error.h"
#include "platform/file_names.h"
#include "platform/platform.h"

namespace quizora {

std::string BareItemName(std::string_view itemName) {
    const auto lastSeparator = itemName.find_last_of("\\/");
    const std::string_view bare = lastSeparator == std::string_view::npos ? itemName : itemName.substr(lastSeparator + 1);
    if (bare.empty() || bare == "." || bare == "..") throw QuizoraError("имя файла мультимедиа не годится для записи");
    return std::string(bare);
}

std::filesystem::path MediaScratchFile(Platform& platform, std::string_view itemName) {
    // Characters and device names ("NUL.wav") that Windows takes otherwise
    // are replaced as in the names of saved reports.
    const std::filesystem::path name = PathFromText(SafeFileNamePart(BareItemName(itemName)));
    // A drive or root in the name ("C:x.wav" on Windows) would replace the
    // folder when joined; only a plain file name is accepted.
    if (name.has_root_path() || name.has_parent_path() || name.filename() != name)
        throw QuizoraError("имя файла мультимедиа не годится для записи");
    return platform.MediaScratchFolder() / name;
}

}  // namespace quizora
