#pragma once

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quizora::testing {

// A text of an executable's version resource, as Windows shows it in the
// file's properties: `name` of the Russian Unicode block ("ProductName",
// "FileDescription"...); empty when there is none.
inline std::wstring VersionText(const std::filesystem::path& file, const wchar_t* name) {
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    if (info.empty() || !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(info.size()), info.data())) return {};
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) return {};
    return text;
}

// Whether the executable carries the project's icon, the one Explorer shows.
inline bool HasQuizoraIcon(const std::filesystem::path& file) {
    const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return false;
    const bool found = FindResourceW(module, L"QUIZORA_ICON", MAKEINTRESOURCEW(14)) != nullptr;  // RT_GROUP_ICON
    FreeLibrary(module);
    return found;
}

// The executable's manifest (resource 1 of type RT_MANIFEST) as text;
// empty when it has none.
inline std::string ManifestText(const std::filesystem::path& file) {
    const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return {};
    std::string text;
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (const HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

}  // namespace quizora::testing
#endif
