// quizora-guide: keeps the teacher's guide in step with the key table.
//   quizora-guide update GUIDE.md        remake its key tables in place
//   quizora-guide html GUIDE.md OUT.html  write it as one HTML page
#include <fstream>
#include <iostream>
#include <sstream>

#include "guide_parts.h"
#include "markdown_html.h"

namespace {

std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("не удаётся открыть ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(std::string("не удаётся записать ") + path);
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
        if (command == "html" && argc == 4) {
            WriteText(argv[3], quizora::guide::GuideHtml(quizora::guide::WithGeneratedParts(ReadText(argv[2]))));
            return 0;
        }
        std::cerr << "Использование: quizora-guide update GUIDE.md | html GUIDE.md OUT.html\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "quizora-guide: " << error.what() << '\n';
        return 1;
    }
}
