// quizora-guide: keeps the teacher's guide in step with the key table.
//   quizora-guide update GUIDE.md        remake its key tables in place
//   quizora-guide html GUIDE.md OUT.html [PICTURES]
//                                        write it as one HTML page, with the
//                                        pictures it names from the folder
//                                        PICTURES (those that are there)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "guide_parts.h"
#include "markdown_html.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("не удаётся открыть " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(std::string("не удаётся записать ") + path);
}

// Pictures by their plain file names in `folder`; a missing one is none.
quizora::guide::PictureSource PicturesIn(const fs::path& folder) {
    return [folder](std::string_view name) -> std::optional<std::string> {
        const fs::path file = folder / fs::path(name);
        std::error_code error;
        if (!fs::is_regular_file(file, error)) return std::nullopt;
        return ReadText(file);
    };
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "update" && argc == 3) {
            const std::string guide = ReadText(argv[2]);
            const std::string updated = quizora::guide::WithGeneratedParts(guide);
            if (updated != guide) WriteText(argv[2], updated);
            return 0;
        }
        if (command == "html" && (argc == 4 || argc == 5)) {
            const quizora::guide::PictureSource pictures = argc == 5 ? PicturesIn(argv[4]) : nullptr;
            const std::string html =
                quizora::guide::GuideHtml(quizora::guide::WithGeneratedParts(ReadText(argv[2])), pictures);
            // The build makes the page every time (the pictures come later,
            // from the window tests): an unchanged page keeps its date.
            std::error_code error;
            if (!fs::exists(argv[3], error) || ReadText(argv[3]) != html) WriteText(argv[3], html);
            return 0;
        }
        std::cerr << "Использование: quizora-guide update GUIDE.md | html GUIDE.md OUT.html [PICTURES]\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "quizora-guide: " << error.what() << '\n';
        return 1;
    }
}
