#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quizora {

class StartContext;
struct PersonalDataForm;

// Measures a caption of the bold personal-data labels, in pixels.
using CaptionWidth = std::function<int(const std::string& caption)>;

// The personal-data window's creation: opens the package of the program's own file, ends the
// program without one or when another copy of the test runs, reads the
// start-up keys and renames the two personal-data fields.
void PersonalDataCreate(StartContext& context, const CaptionWidth& captionWidth);

// What a personal-data field keeps of a text typed or pasted into it: the
// text up to its first line break, as a single-line field on Windows keeps
// of a pasted text. The entries become report lines of their own, and a
// line break in one would let a student write further lines of the report.
std::string SingleLineEntry(std::string_view text);

// The part of a personal-data caption the window lays out and shows: no
// more than a window's width of text ever appears, and a caption of
// megabytes would keep the window from showing for seconds. The caption
// itself stays whole in the reports and the statement.
inline constexpr std::size_t CaptionShownLength = 256;
std::string_view ShownCaption(std::string_view caption);

// Moves and shrinks the two fields so that wide captions fit, then aligns
// the fields with each other.
void MakeRoomForCaptions(PersonalDataForm& form, int fullNameCaptionWidth, int groupCaptionWidth);

// The personal-data window's start timer: the one tick that decides between the start-password
// window and the personal-data window.
void PersonalDataTimer(StartContext& context);

// StartPasswordWindow: the start password. A right one shows the personal-data window;
// anything else, and closing the window, ends the program.
void StartPasswordAccept(StartContext& context);
void StartPasswordClose(StartContext& context);

// ExitPasswordWindow: the exit password. A right one ends the program; a wrong one only
// closes the window.
void ExitPasswordAccept(StartContext& context);

}  // namespace quizora
