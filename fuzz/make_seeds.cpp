// Writes a small seed corpus for the fuzz targets:
//   quizora_fuzz_seeds <folder>  ->  <folder>/package/*, <folder>/definition/*
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/package_writer.h"

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;

// Four bytes, lowest first, whatever the byte order of the machine: 1000 (0x3E8) gives E8 03 00
// 00.
std::string Int32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// Plain definition texts; the definition target scrambles them itself.
Seeds DefinitionSeeds() {
    // The literal is UTF-8 and goes through FromUtf8, so the seed holds one byte per Cyrillic
    // letter. Numbers are spelled in decimal, with 0x and with $, to give the fuzzer each form to
    // start from.
    const std::string full = quizora::cp1251::FromUtf8(
        "[Questions]\r\nRandom=yes\r\nKolvoType=1\r\nKolvo=3\r\nGeneralTime=da\r\nTime=0x1F\r\nColor=$FF\r\n"
        "Bold=2\r\nFio=Ф.И.О\r\n[Version]\r\nVersion=3\r\n[Themes]\r\nМеханика=1\r\n"
        "[1]\r\nVopros=Сколько будет 2+2?#Ответ одной цифрой\r\nTypeOtvet=0\r\nNumberOtvet=3\r\n1=3\r\n2=4\r\n"
        "3=5\r\nTrueOtvet=2\r\nBall=1\r\nTheme=Механика\r\nMedia=1.JPG\r\nObver=Потому что 4.\r\n"
        "[2]\r\nVopros=Столица?\r\nTypeOtvet=1\r\nKeyBoard=Москва\r\nTime=30\r\n"
        "[3]\r\nTypeOtvet=2\r\nNumberOtvet=2\r\n1=б\r\n2=а\r\nStr=а#б#\r\nMedia=zvuk.mp3\r\n");
    // nul.ini passes its length because a plain literal would end at the NUL: 10 bytes before it,
    // the NUL itself and 10 after make 21. Change the text and the count must follow. In
    // numbers.ini, 2147483648 is one more than a signed 32-bit integer holds; in cyrillic.ini the
    // two sections and keys differ only in case.
    return {
        {"full.ini", full},
        {"lf.ini", "[questions]\nrandom = yes\n[1]\nvopros=?\n"},
        {"cr.ini", "[A]\rk=1\r\r[a]\rK=2\r"},
        {"blanks.ini", "junk before\r\n[  Spaced  ]\r\n  key  =  value  \r\n; comment\r\nno equals\r\n=empty\r\n"},
        {"numbers.ini", "[N]\r\na=-12\r\nb=0x\r\nc=$\r\nd=12ab\r\ne=2147483648\r\nf=$FFFFFFFF\r\ng=x1\r\n"},
        {"nul.ini", std::string("[S]\r\nk=1\r\n\0[T]\r\nk=2\r\n", 21)},
        {"cyrillic.ini", quizora::cp1251::FromUtf8("[Раздел]\r\nКлюч=ё\r\n[РАЗДЕЛ]\r\nключ=Ё\r\n")},
        {"empty.ini", ""},
    };
}

Seeds PackageSeeds() {
    const std::string definition = "[Questions]\r\nRandom=yes\r\n[1]\r\nVopros=?\r\nMedia=1.JPG\r\n";
    // Just the eight-byte PNG signature, with no image after it.
    const std::string picture = "\x89PNG\r\n\x1a\n";
    // The second item's name is the one the definition gives in Media, so the reference is met
    // inside the package.
    const std::string package =
        quizora::BuildPackagedFile("MZ", {quizora::DefinitionEntry("test.qz", definition), {"1.JPG", picture}});
    // The damaged packages are put together by hand with Int32. negative.bin opens with four FF
    // bytes, -1 when read as signed; past_end.bin gives 1000 where only 16 bytes follow.
    // unpack_names.bin pairs a.png with A.PNG, names that clash where case is ignored.
    return {
        {"package.bin", package},
        {"bare.bin", quizora::EncodePackage({quizora::DefinitionEntry("t.qz", "[Q]\r\n")}, 0)},
        {"no_items.bin", quizora::BuildPackagedFile("MZ", {})},
        {"empty_records.bin", quizora::BuildPackagedFile("", {{"", ""}, {"a", ""}, {"", "b"}})},
        {"cyrillic.bin", quizora::BuildPackagedFile("", {{quizora::cp1251::FromUtf8("Тест.qz"), "x"}})},
        {"no_magic.bin", "MZ this file carries no package at all"},
        {"negative.bin", Int32(0xFFFFFFFF) + Int32(4) + "ab" + Int32(0) + Int32(1) + "RDA_ARC"},
        {"past_end.bin", Int32(1) + Int32(1000) + "a" + Int32(0) + Int32(1) + "RDA_ARC"},
        {"short.bin", "RDA_ARC"},
        {"unpack_names.bin",
         quizora::BuildPackagedFile("", {quizora::DefinitionEntry("t.qz", definition), {".bashrc", "x"}, {"..", "y"},
                                         {"T.INI", "z"}, {"a.png", "1"}, {"A.PNG", "2"}, {"nul.wav", "3"}})},
    };
}

// Stops at the first file that fails and leaves the earlier ones in place. A folder that cannot be
// made throws instead of returning false. Seeds of the same name are overwritten.
bool WriteAll(const std::filesystem::path& folder, const Seeds& seeds) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        // Binary mode keeps CR LF, lone CR and lone LF as written on every system; text mode on
        // Windows would turn each LF into CR LF.
        std::ofstream out(folder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quizora_fuzz_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The && skips the definition seeds when the package seeds fail. The exit code is then 1,
    // while a wrong argument count gives 2.
    const bool written = WriteAll(folder / "package", PackageSeeds()) && WriteAll(folder / "definition", DefinitionSeeds());
    if (!written) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return written ? 0 : 1;
}
