/*
 * Keeps one open test in memory (the document, its file path and the names of the files in its
 * folder) and moves it between definitions, question banks and built executables. Opening,
 * unpacking and importing all end in Load, which replaces this state only once the new bytes have
 * been read and accepted. Saving, building and exporting start from the document in memory, so
 * unsaved edits count. The name list is a snapshot: Check, UsedMedia and Export rely on it, so
 * anything that adds files must be followed by RescanMedia.
 */
#include "studio_project.h"

#include <algorithm>
#include <optional>
#include <random>

#include "cli.h"
#include "commands.h"
#include "definition_source.h"
#include "exchange/bank_format.h"
#include "exchange/definition_reader.h"
#include "exchange/definition_writer.h"
#include "exchange/exchange_error.h"
#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/scrambled_definition.h"
#include "package/definition_keys.h"
#include "package/ini_file.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "package/streams.h"
#include "package/system_error_text.h"
#include "package/unpack_plan.h"
#include "platform/unpacked_package.h"

namespace quizora::studio {

namespace fs = std::filesystem;

// The stem loses only the last extension: "algebra.v2.ini" gives "algebra.v2". The result is
// Windows-1251, so BuildFrom converts it back to UTF-8 before making a path of it.
std::string StudioProject::TestName() const {
    return file_.empty() ? std::string(W("Новый тест")) : cp1251::FromUtf8(pack::ShowPath(file_.stem()));
}

// The notice is kept here as well as in the document, because Replace has to hand it to each
// document that comes later.
void StudioProject::SetChangeNotice(std::function<void()> notice) {
    changeNotice_ = std::move(notice);
    document_.SetChangeNotice(changeNotice_);
}

// Swapping document_ without this step would lose the notice, and edits of the new document would
// go unreported.
void StudioProject::Replace(document::DefinitionDocument document) {
    document_ = std::move(document);
    document_.SetChangeNotice(changeNotice_);
}

void StudioProject::New() {
    Replace(document::DefinitionDocument());
    // An empty path marks the test as never saved; AddMedia refuses and RescanMedia finds nothing
    // while it is empty. The names go too, or Check would still accept media of the previous
    // test's folder.
    file_.clear();
    mediaNames_.clear();
}

namespace {

// The literal is split because a hex escape takes every hex digit that follows: unsplit, the E
// would become part of the escape.
constexpr std::string_view ElfMagic = "\x7F" "ELF";
constexpr std::string_view WindowsProgramMagic = "MZ";

// The first and last bytes of `file`: enough to tell a program from a text.
std::pair<std::string, std::string> HeadAndTail(const fs::path& file) {
    FileStream stream(file);
    // A file shorter than four bytes gives a shorter head, down to an empty one, and the prefix
    // tests on it then simply fail.
    std::string head(static_cast<std::size_t>(std::min<std::int64_t>(stream.Size(), 4)), '\0');
    stream.ReadExact(head.data(), head.size());
    // Capped at the file's size, so the seek below never lands before the start. In a short file
    // the tail is the whole file and overlaps the head.
    std::string tail(static_cast<std::size_t>(std::min<std::int64_t>(stream.Size(), PackageTrailerSize)), '\0');
    stream.Seek(stream.Size() - static_cast<std::int64_t>(tail.size()));
    stream.ReadExact(tail.data(), tail.size());
    return {head, tail};
}

// Why `bytes` cannot be a test definition, in the teacher's words, or
// nothing when the editor can read them.
std::optional<std::string> DefinitionProblem(std::string_view bytes) {
    // Tested before the zero bytes: UTF-16 text normally contains them and would otherwise be
    // reported as binary data.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "файл записан в кодировке UTF-16, а редактор читает определения в Windows-1251 и UTF-8; "
               "сохраните его в одной из них (в Блокноте: «Сохранить как», кодировка UTF-8)";
    if (bytes.find('\0') != std::string_view::npos)
        return "это не определение теста: в файле двоичные данные, а не текст";
    // Only this local view loses the mark; Load still passes the full bytes on. With the mark in
    // place, a section on the first line would not start with its bracket.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // An empty file, or one with nothing but the mark, is accepted as a definition without
    // sections.
    bool section = bytes.empty();
    // Stops at the first section line. CR and LF each end a line, so "a=1\r\n[1]" is read as
    // "a=1", an empty line and "[1]"; the empty one does no harm.
    for (std::size_t start = 0; start < bytes.size() && !section;) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        section = document::ShapeOf(bytes.substr(start, end - start)).kind == document::LineShape::Kind::Section;
        start = end + 1;
    }
    if (!section)
        return "это не определение теста: в нём нет ни одного раздела в квадратных скобках, "
               "как [Questions] или [1]";
    return std::nullopt;
}

}  // namespace

void StudioProject::Load(const fs::path& file) {
    // Nothing open changes until the new file has been read in full.
    std::error_code ignored;
    if (!fs::exists(file, ignored)) throw pack::InputError(pack::ShowPath(file) + ": файл не найден");
    if (fs::is_directory(file, ignored)) throw pack::InputError(pack::ShowPath(file) + ": это папка, а не файл");
    std::string bytes;
    try {
        if (IsProgramFile(file)) {
            // A program without the trailer is a bare player. One with it is loaded only to choose
            // the message, damaged or intact, since both are refused here.
            if (!HeadAndTail(file).second.ends_with(PackageMagic))
                throw QuizoraError("это программа без теста, а не определение теста");
            PackageArchive package;
            try {
                package.LoadFromFile(file);
            } catch (const ReadError& error) {
                // Thrown inside the inner handler, so it reaches the outer one, which puts the
                // file's path in front.
                throw QuizoraError(std::string("тест повреждён: ") + error.what());
            }
            throw QuizoraError("это собранный тест, а не определение; он открывается командой "
                               "\"Открыть собранный тест\"");
        }
        bytes = ReadWholeFile(file);
    } catch (const QuizoraError& error) {
        throw pack::InputError(pack::ShowPath(file) + ": " + error.what());
    }
    if (const auto problem = DefinitionProblem(bytes)) throw pack::InputError(pack::ShowPath(file) + ": " + *problem);
    // The last step that can reject the bytes: FromBytes finishes before Replace touches the open
    // document.
    Replace(document::DefinitionDocument::FromBytes(bytes));
    file_ = file;
    // Must follow the assignment of file_, from which the folder to scan is derived.
    RescanMedia();
}

void StudioProject::Open(const fs::path& file) { Load(file); }

// Either end is enough, so a built test whose beginning is damaged is still recognised by its
// trailer. An unreadable file counts as no program; Load then reports the cause when it reads the
// file itself.
bool StudioProject::IsProgramFile(const fs::path& file) {
    try {
        const auto [head, tail] = HeadAndTail(file);
        return head.starts_with(ElfMagic) || head.starts_with(WindowsProgramMagic) || tail.ends_with(PackageMagic);
    } catch (const QuizoraError&) {
        return false;
    }
}

// Stricter than IsProgramFile: the package must load and hold at least one item, so a damaged test
// is a program there but gives false here.
bool StudioProject::IsTestExecutable(const fs::path& file) {
    PackageArchive package;
    try {
        package.LoadFromFile(file);
    } catch (const QuizoraError&) {
        return false;
    }
    return package.Count() > 0;
}

void StudioProject::OpenTest(const fs::path& executable, const fs::path& parentFolder) {
    PackageArchive package;
    UnpackedPackage unpacked;
    try {
        package.LoadFromFile(executable);
        // The plan covers the whole package before WriteUnpackedPackage starts to write.
        const UnpackPlan plan = PlanUnpacking(package);
        unpacked = WriteUnpackedPackage(plan, parentFolder);
    } catch (const UnpackRefused& error) {
        throw pack::InputError(pack::ShowPath(executable) + ": тест не распакован: " + error.what());
    } catch (const ReadError& error) {
        throw pack::InputError(pack::ShowPath(executable) + ": тест повреждён: " + error.what());
    } catch (const QuizoraError& error) {
        throw pack::InputError(error.what());
    }
    // Outside the try block, so Load's own messages are not wrapped again. The open file is now
    // the unpacked definition, and Save writes there, not into the executable.
    Load(unpacked.definition);
}

std::vector<std::string> StudioProject::Import(const fs::path& bank, const fs::path& definition) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(bank);
    } catch (const QuizoraError& error) {
        throw pack::InputError(pack::ShowPath(bank) + ": " + error.what());
    }
    const auto format = exchange::DetectFormat(bytes);
    if (!format) throw pack::InputError(pack::ShowPath(bank) + ": формат не распознан: это не GIFT, не Aiken и не Moodle XML");
    std::vector<std::string> notes;
    exchange::QuestionBank questions;
    try {
        questions = exchange::ReadBank(bytes, *format, notes);
    } catch (const exchange::ExchangeError& error) {
        throw pack::InputError(pack::ShowPath(bank) + ": " + error.what());
    }
    exchange::DefinitionOptions options;
    // For a bank "history.xml" the source name is "history.xml" and the discipline "history".
    options.sourceName = pack::ShowPath(bank.filename());
    options.formatName = exchange::FormatTitle(*format);
    options.discipline = pack::ShowPath(bank.stem());
    const exchange::WrittenDefinition written = exchange::WriteDefinition(questions, options);
    // Refused before anything is written, so an existing definition is not replaced by one without
    // questions.
    if (written.questionCount == 0)
        throw pack::InputError(pack::ShowPath(bank) + ": ни один вопрос не перенесён");
    // Media go first: the definition appears only once its files are there, and the scan in Load
    // finds them.
    for (const auto& media : written.media)
        pack::WriteFileAtomically(definition.parent_path() / pack::ArgPath(media.name), media.data);
    pack::WriteFileAtomically(definition, written.text);
    Load(definition);
    return exchange::LossLines(written.losses);
}

// Needs a test that already has a file. SaveAs then gets file_ itself, sees no move and skips the
// scan.
void StudioProject::Save() { SaveAs(file_); }

void StudioProject::SaveAs(const fs::path& file) {
    // Written first: if this throws, the path and the unsaved state stay as they were.
    pack::WriteFileAtomically(file, document_.Bytes());
    // Compared before file_ is overwritten. The whole path counts, so saving "a.ini" as "b.ini" in
    // the same folder also rescans.
    const bool moved = file != file_;
    file_ = file;
    document_.MarkSaved();
    if (moved) RescanMedia();
}

void StudioProject::RescanMedia() {
    mediaNames_.clear();
    if (file_.empty()) return;
    std::error_code error;
    // A bare file name such as "test.ini" has an empty parent path, which cannot be listed, hence
    // ".". Subfolders are not entered, and a failed step ends the scan with the names found so
    // far.
    for (fs::directory_iterator it(Folder().empty() ? "." : Folder(), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // A name that does not convert to Windows-1251 is left out, so lookups by Check and Export
        // will not find that file.
        if (const auto name = cp1251::FromUtf8Strict(pack::ShowPath(it->path().filename()))) mediaNames_.push_back(*name);
    }
}

std::vector<checker::Finding> StudioProject::Check() const {
    // Media are looked up in the snapshot, not on disk: a file copied in from outside is missing
    // here until RescanMedia runs.
    return checker::CheckDefinition(document_.PlainText(), [this](std::string_view name) {
        for (const auto& file : mediaNames_) {
            if (SameItemName(file, name)) return true;
        }
        return false;
    });
}

std::string StudioProject::AddMedia(const fs::path& source) {
    if (file_.empty()) throw pack::InputError("Сначала сохраните тест: медиафайлы копируются в его папку");
    const std::string name = pack::ItemNameOf(source);
    const fs::path target = Folder() / source.filename();
    std::error_code error;
    // Copying a file onto itself would fail, so a source already in place is left alone. When the
    // target does not exist the comparison is false and the copy goes ahead; another file of that
    // name is overwritten.
    if (!fs::equivalent(source, target, error)) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        if (error) throw pack::InputError(pack::ShowPath(target) + ": " + ErrorCodeText(error));
    }
    RescanMedia();
    return name;
}

std::vector<fs::path> StudioProject::UsedMedia() const {
    std::vector<fs::path> files;
    const std::string text = document_.PlainText();
    IniFile ini;
    ini.SetText(text);
    // Goes by the folder's files, not by the questions: two questions naming "map.png" yield one
    // path, and a named file that the folder lacks yields none.
    for (const auto& name : mediaNames_) {
        bool used = false;
        for (const auto& section : ini.Sections()) {
            for (const auto& entry : section.entries) {
                used = used || (cp1251::EqualsNoCase(entry.key, keys::Media) && SameItemName(entry.value, name));
            }
        }
        if (used) files.push_back(Folder() / pack::ArgPath(cp1251::ToUtf8(name)));
    }
    return files;
}

void StudioProject::Build(const fs::path& output, const fs::path& player) const {
    BuildFrom(document_, output, player);
}

void StudioProject::BuildTrial(const fs::path& output, const fs::path& player, const fs::path& resultsFolder) const {
    // Works on a copy, so the trial path never gets into the open test or its saved file. A test
    // with no automatic saving path, or an empty one, is left without it.
    document::DefinitionDocument trial = document_;
    if (!trial.Setting(keys::AutoSavePath).value_or("").empty())
        trial.SetSetting(keys::AutoSavePath, cp1251::FromUtf8(pack::ShowPath(resultsFolder)));
    BuildFrom(trial, output, player);
}

void StudioProject::BuildFrom(const document::DefinitionDocument& document, const fs::path& output,
                              const fs::path& player) const {
    // The findings are in the editor's list: the refusal points there.
    const auto findings = Check();
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const checker::Finding& finding) { return finding.severity == checker::Severity::Error; });
    // Warnings alone do not stop a build.
    if (errors > 0)
        throw pack::InputError("Тест не собран: проверка нашла ошибок: " + std::to_string(errors) +
                               ", и с ними тест не сработает так, как задуман. Они перечислены в находках проверки "
                               "внизу окна; двойной щелчок по находке ведёт к полю, которое нужно исправить.");
    // The current text goes into a scratch folder under the test's name,
    // which names the package's definition item.
    std::random_device seed;
    const fs::path scratch = fs::temp_directory_path() / ("quizora-studio-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(scratch);
    struct Cleanup {
        fs::path folder;
        // Runs on a throw as well, so a failed build also removes its folder. Errors are ignored
        // because a destructor must not throw.
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{scratch};
    const fs::path definition = scratch / pack::ArgPath(cp1251::ToUtf8(TestName()) + ".ini");
    pack::WriteFileAtomically(definition, document.Bytes());

    pack::Args args = {pack::ShowPath(definition)};
    // Media are passed from the test's own folder; only the definition is written to the scratch
    // folder.
    for (const auto& media : UsedMedia()) args.push_back(pack::ShowPath(media));
    args.insert(args.end(), {"--player", pack::ShowPath(player), "-o", pack::ShowPath(output)});
    pack::BuildCommand(args);
}

std::vector<std::string> StudioProject::Export(const fs::path& output) const {
    std::string ending = pack::ShowPath(output.extension());
    // Lowers ASCII letters only, whatever the locale: 'X' is 88 - 65 + 97 = 120, 'x', so ".XML" is
    // accepted as ".xml".
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    exchange::BankFormat format = exchange::BankFormat::Gift;
    if (ending == ".xml") {
        format = exchange::BankFormat::MoodleXml;
    } else if (ending != ".gift" && ending != ".txt") {
        throw pack::InputError(pack::ShowPath(output) + ": имя банка должно оканчиваться на .xml (Moodle XML) или .gift (GIFT)");
    }
    ScrambledDefinition definition;
    definition.SetText(document_.PlainText());
    // A name absent from the snapshot gives nothing, while a listed file that cannot be read
    // throws and ends the export.
    const exchange::MediaSource media = [this](const std::string& name) -> std::optional<std::string> {
        for (const auto& file : mediaNames_) {
            if (SameItemName(file, name)) return ReadWholeFile(Folder() / pack::ArgPath(cp1251::ToUtf8(file)));
        }
        return std::nullopt;
    };
    const exchange::QuestionBank bank = exchange::ReadDefinitionBank(definition, media);
    // Starts with what reading the definition lost, so the returned lines cover both steps.
    std::vector<exchange::Loss> losses = bank.losses;
    std::string bytes;
    try {
        bytes = exchange::WriteBank(bank, format, losses);
    } catch (const exchange::ExchangeError& error) {
        throw pack::InputError(pack::ShowPath(output) + ": " + error.what());
    }
    // Reached only with the complete bank in memory; a failure above leaves an existing output
    // file untouched.
    pack::WriteFileAtomically(output, bytes);
    return exchange::LossLines(losses);
}

}  // namespace quizora::studio
