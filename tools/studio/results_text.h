#pragma once

#include <optional>
#include <string>

#include "class_view.h"

// What the results page writes in its lists and its summary, in Russian
// (UTF-8). Texts that came from the attempt files are made visible
// (VisibleText): a name cannot forge a line or turn a cell around.
namespace quizora::studio {

enum class AttemptColumn { Student, Finished, Points, Percent, Mark, Passed };
enum class ItemColumn { Section, Question, Attempts, Facility, Discrimination, Flags };

// A figure as the teacher reads it: one decimal at most, with a comma ("71,3").
std::string FigureText(double value);
// "—" for a figure the class does not determine.
std::string FigureText(const std::optional<double>& value);

// `withDate`: the attempts were finished on different days.
std::string AttemptCell(const ClassAttempt& attempt, AttemptColumn column, bool withDate);
// `question`: the question's number in the editor's list, from 1; 0 when
// the open test has no such section ("—": a double click says so).
std::string ItemCell(const ItemRow& item, ItemColumn column, int question);
// Whether the attempts shown were finished on more than one day.
bool SeveralDays(const ClassView& view);

// The lines above the lists: how many attempts, the results and the marks,
// or what to do while there are none.
std::string ClassSummary(const ClassView* view);

}  // namespace quizora::studio
