/*
 * Maps format names to formats, recognises a format from content, and routes reading and writing
 * to the code for that format. DetectFormat tries the XML root first, on the raw bytes and then on
 * a converted UTF-16 prefix, and only then converts the whole source to UTF-8 for the Aiken and
 * GIFT checks. ReadBank does not check that the bytes fit the format it is given: Moodle XML gets
 * them raw, the two text formats get UTF-8.
 */
#include "exchange/bank_format.h"

#include "exchange/aiken_reader.h"
#include "exchange/exchange_error.h"
#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "exchange/moodle_xml.h"
#include "exchange/text_lines.h"
#include "package/text_encoding.h"

namespace quizora::exchange {
namespace {

// The name of the first element, after the declaration, comments and a
// document type; empty when the bytes do not start like XML.
std::string FirstElementName(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::size_t at = 0;
    // Each pass steps over one declaration, comment or document type, so a source with 64 of them
    // before its root yields no name.
    for (int guard = 0; guard < 64; ++guard) {
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
        if (at >= bytes.size() || bytes[at] != '<') return {};
        const std::string_view rest = bytes.substr(at);
        std::string_view close;
        // "<!--" has to be tested before "<!": otherwise a comment would end at the first ">"
        // inside it.
        if (rest.starts_with("<?")) close = "?>";
        else if (rest.starts_with("<!--")) close = "-->";
        else if (rest.starts_with("<!")) close = ">";
        // No closing mark means an ordinary element. For "<quiz>" the scan stops at index 5 and
        // the name is the four characters after "<".
        if (close.empty()) {
            std::size_t end = 1;
            while (end < rest.size() && rest[end] != ' ' && rest[end] != '>' && rest[end] != '/' && rest[end] != '\t' &&
                   rest[end] != '\r' && rest[end] != '\n')
                ++end;
            return std::string(rest.substr(1, end - 1));
        }
        const std::size_t end = rest.find(close);
        if (end == std::string_view::npos) return {};
        at += end + close.size();
    }
    return {};
}

// The start of a UTF-16 text as UTF-8, enough to find the first element's
// name; empty for other text.
std::string Utf16Start(std::string_view bytes) {
    constexpr std::size_t MostBytes = 1 << 17;
    // The root's name is near the start, so only a prefix of 128 KiB is examined and converted,
    // however large the source is.
    const auto [encoding, markSize] = DetectTextEncoding(bytes.substr(0, MostBytes));
    if (encoding != TextEncoding::Utf16LittleEndian && encoding != TextEncoding::Utf16BigEndian) return {};
    return Utf16ToUtf8(bytes.substr(markSize, MostBytes), encoding);
}

}  // namespace

std::optional<BankFormat> FormatNamed(std::string_view name) {
    if (name == "gift") return BankFormat::Gift;
    if (name == "aiken") return BankFormat::Aiken;
    if (name == "moodle-xml" || name == "xml") return BankFormat::MoodleXml;
    return std::nullopt;
}

std::string FormatTitle(BankFormat format) {
    switch (format) {
    case BankFormat::Gift: return "GIFT";
    case BankFormat::Aiken: return "Aiken";
    case BankFormat::MoodleXml: return "Moodle XML";
    }
    return {};
}

std::optional<BankFormat> DetectFormat(std::string_view bytes) {
    if (FirstElementName(bytes) == "quiz" || FirstElementName(Utf16Start(bytes)) == "quiz")
        return BankFormat::MoodleXml;
    std::string ignored;
    std::string text;
    try {
        text = SourceTextAsUtf8(bytes, ignored);
    } catch (const ExchangeError&) {
        // A text that cannot be converted has no format here; the error itself surfaces only when
        // ReadBank is called.
        return std::nullopt;
    }
    // A text that passes both checks is taken as Aiken.
    if (LooksLikeAiken(text)) return BankFormat::Aiken;
    if (LooksLikeGift(text)) return BankFormat::Gift;
    return std::nullopt;
}

QuestionBank ReadBank(std::string_view bytes, BankFormat format, std::vector<std::string>& notes) {
    if (format == BankFormat::MoodleXml) return ReadMoodleXml(bytes);
    std::string warning;
    const std::string text = SourceTextAsUtf8(bytes, warning);
    if (!warning.empty()) notes.push_back(warning);
    return format == BankFormat::Gift ? ReadGift(text) : ReadAiken(text);
}

std::string WriteBank(const QuestionBank& bank, BankFormat format, std::vector<Loss>& losses) {
    if (format == BankFormat::MoodleXml) return WriteMoodleXml(bank, losses);
    // Aiken can be read but not written, so the request ends in an exception before any output
    // exists.
    if (format == BankFormat::Aiken) throw ExchangeError("выгрузка в Aiken не поддерживается: выберите .gift или .xml");
    return WriteGift(bank, losses);
}

}  // namespace quizora::exchange
