#pragma once

#include <string>

#include "analysis/item_statistics.h"
#include "class_sheet.h"

// The item statistics of `quizora-pack gather`: the tables `--items` and
// `--summary` write, and the section of the class sheet's page.
namespace quizora::pack {

// One row per question, in the order of first appearance, under the header
// section,attempts,facility,sd,random_guess,discrimination,efficiency,flags
// UTF-8, comma-separated, LF line ends; figures in percent with two
// decimals and a point, empty where the class does not determine them;
// flags as their short English words separated by blanks.
std::string ItemsCsv(const ItemStatistics& statistics);

// The test's figures under the header attempts,mean,median,sd,skewness,alpha,sem
// (percent of the maximum, alpha in percent, skewness a plain number), in
// the same form.
std::string SummaryCsv(const ItemStatistics& statistics);

// The page's section: the test's figures, the marks histogram, the table of
// questions with their remarks, facility against discrimination, and each
// question's variants or wrong answers; charts are inline SVG. Its style
// rules go into the page's style sheet.
PageSection ItemStatisticsSection(const ItemStatistics& statistics);

}  // namespace quizora::pack
