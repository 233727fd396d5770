/*
 * Carries the Platform calls over to wxWidgets, the functions of quizora::os and the standard
 * clocks. Texts of the core pass through ToWx and FromWx, while paths cross as UTF-8. The calls
 * that show a dialog or read a regional separator go through UseUserLocale first, so the locale is
 * switched at the first need of it. MediaScratchFolder remembers its folder, and Now works out the
 * UTC offset from the same reading as the time.
 */
#include "platform/wx_platform.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#include <chrono>
#include <clocale>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/streams.h"
#include "platform/os_services.h"
#include "platform/wx_text.h"

namespace quizora {
namespace {

const wxString Title = "Quizora";

long IconStyle(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation: return wxICON_EXCLAMATION;
        case MessageIcon::Warning: return wxICON_WARNING;
        case MessageIcon::Information: return wxICON_INFORMATION;
        case MessageIcon::Question: return wxICON_QUESTION;
    }
    return 0;
}

wxString PathWx(const std::filesystem::path& path) { return wxString::FromUTF8(PathText(path)); }

}  // namespace

// Only the character category is taken from the environment; the C library's number and date
// formats stay as they were.
void WxPlatform::UseUserCharacterSet() { std::setlocale(LC_CTYPE, ""); }

void WxPlatform::UseUserLocale() {
    if (userLocale_) return;
    // Set before the switch, so it is tried once even if it fails.
    userLocale_ = true;
    wxUILocale::UseDefault();
}

MessageAnswer WxPlatform::ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) {
    UseUserLocale();
    const long style = IconStyle(icon) | (buttons == MessageButtons::YesNo ? wxYES_NO : wxOK);
    const int answer = wxMessageBox(ToWx(text), Title, style);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // Any answer other than Yes, such as a closed box, counts as No.
    return answer == wxYES ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<std::filesystem::path> WxPlatform::AskSaveFile(std::string_view filter, std::string_view defaultExtension) {
    UseUserLocale();
    wxFileDialog dialog(nullptr, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(filter), wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return std::nullopt;
    // The char8_t text makes the path decode it as UTF-8; plain char would be read in the system's
    // narrow encoding on Windows.
    std::filesystem::path path(std::u8string(reinterpret_cast<const char8_t*>(dialog.GetPath().utf8_str().data())));
    // With the default "txt", "result" becomes "result.txt"; a name that has an extension already,
    // even another one, stays as typed.
    if (!path.has_extension() && !defaultExtension.empty()) path += "." + std::string(defaultExtension);
    return path;
}

void WxPlatform::ShowFileError(const std::filesystem::path& file, const std::string& reason) {
    UseUserLocale();
    // `reason` must be UTF-8, unlike the message texts: FromUTF8 gives an empty string for invalid
    // bytes.
    wxMessageBox(ToWx(W("Не удаётся создать файл ")) + "\"" + PathWx(file) + "\".\n" + wxString::FromUTF8(reason),
                 Title, wxOK | wxICON_ERROR);
}

void WxPlatform::EndProcess() { os::EndProcessNow(); }

std::filesystem::path WxPlatform::ExecutablePath() {
    return std::filesystem::path(std::u8string(
        reinterpret_cast<const char8_t*>(wxStandardPaths::Get().GetExecutablePath().utf8_str().data())));
}

std::filesystem::path WxPlatform::TempFolder() { return os::TempFolder(); }

std::filesystem::path WxPlatform::MediaScratchFolder() {
    // Kept after the first success, because ScratchFolder may make a different folder at each call
    // when the name is taken. If it throws, the field stays empty and the next call tries again.
    // The user id keeps apart users who share one temporary folder.
    if (mediaScratchFolder_.empty())
        mediaScratchFolder_ = os::ScratchFolder(TempFolder(), "quizora-media-" + std::string(wxGetUserId().utf8_str()));
    return mediaScratchFolder_;
}

bool WxPlatform::AcquireSingleCopyGuard(const std::string& name) { return os::AcquireSingleCopyGuard(name); }

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // days before each month. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year
    // 306 and day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    if (month <= 2) --year;
    // Rounds down for negative years as well: year -1 belongs to era -1, where plain division
    // would give 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

LocalDateTime WxPlatform::Now() {
    const wxDateTime now = wxDateTime::Now();
    // wxDateTime counts months from 0, LocalDateTime from 1.
    LocalDateTime local{now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay(),
                        now.GetHour(), now.GetMinute(),                       now.GetSecond(), 0};
    // The offset of this very reading: the local fields read as if they were
    // UTC, less the moment itself, so a change of daylight saving time
    // between two readings cannot pair one's time with the other's offset.
    const std::int64_t asIfUtc =
        DaysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
    const std::int64_t offsetSeconds = asIfUtc - static_cast<std::int64_t>(now.GetTicks());
    // Division cuts towards zero, so half a minute is added away from zero to get the nearest
    // minute: 10800 seconds give 180, and -12600 give -210.
    local.utcOffsetMinutes = static_cast<int>((offsetSeconds >= 0 ? offsetSeconds + 30 : offsetSeconds - 30) / 60);
    return local;
}

std::int64_t WxPlatform::MonotonicMilliseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

std::uint32_t WxPlatform::RandomSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The cast keeps the low 32 bits, so the high half is folded into them first.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::string WxPlatform::DecimalSeparator() {
    UseUserLocale();
    const wxString separator = wxUILocale::GetCurrent().GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    return separator.empty() ? std::string(".") : FromWx(separator);
}

std::string WxPlatform::TimeSeparator() {
    UseUserLocale();
    // The separator is what follows the hours in the locale's time format.
    const wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_TIME_FMT);
    const int hours = format.Find("%H");
    // In "%H:%M:%S" the hours are at 0 and the separator at 2. A format without "%H", or with
    // another field straight after it, falls back to ":".
    if (hours != wxNOT_FOUND && static_cast<size_t>(hours) + 2 < format.length() && format[hours + 2] != '%')
        return FromWx(wxString(format[hours + 2]));
    return ":";
}

void WxPlatform::HideTaskbarWindow() {}

std::filesystem::path WxPlatform::TeachersGuide() {
    // The folder of the running program comes first, so a guide beside it wins over the installed
    // one.
    std::vector<std::filesystem::path> places = {ExecutablePath().parent_path() / "guide.html"};
#ifdef _WIN32
    wxString programFiles;
    if (wxGetEnv("ProgramFiles", &programFiles))
        places.push_back(std::filesystem::path(programFiles.ToStdWstring()) / "Quizora" / "guide.html");
#else
    places.push_back("/usr/share/doc/quizora/guide.html");
#endif
    std::error_code error;
    for (const auto& place : places) {
        // With the error argument a missing or unreadable place is just false, and the search goes
        // on to the next.
        if (std::filesystem::is_regular_file(place, error)) return place;
    }
    return {};
}

bool WxPlatform::OpenAddress(const std::string& address) {
    // The toolkit's own message, in English, is not the student's.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

}  // namespace quizora
