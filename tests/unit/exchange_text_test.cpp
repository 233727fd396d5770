/*
 * Checks the text conversions of the exchange code against literal inputs and results: HTML to
 * plain lines and back, file names out of links, Base64, text fitted to Windows-1251 and a theme
 * out of a category path. HtmlToPlain returns the lines and the links in one result, and
 * LinesToHtml is checked as its inverse. FitCodePage reports what it replaced through a list the
 * caller owns, which LostCharactersMessage then words for the user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/base64.h"
#include "exchange/code_page_text.h"
#include "exchange/html_text.h"
#include "exchange/question_bank.h"

namespace quizora::exchange {
namespace {

TEST(HtmlToPlain, KeepsParagraphsAndLineBreaksAsLines) {
    struct Case {
        const char* html;
        std::vector<std::string> lines;
    };
    // Number references have three outcomes: 0 and the surrogate D800 each become U+FFFD (EF BF
    // BD), 99999999 lies past 10FFFF and stays as typed, others are decoded.
    const Case cases[] = {
        {"<p>Один</p><p>Два<br/>Три</p>", {"Один", "Два", "Три"}},
        {"<div>  много   \n пробелов </div>", {"много пробелов"}},
        {"a &lt; b &amp;&amp; c &gt; d &nbsp;&#1071;&#x42F;&laquo;x&raquo; &unknown;", {"a < b && c > d ЯЯ«x» &unknown;"}},
        {"x < y и y > z", {"x < y и y > z"}},
        {"<script>alert(1)</script><style>p{}</style>текст<!-- скрыто -->", {"текст"}},
        {"<ul><li>раз</li><li>два</li></ul><table><tr><td>a</td><td>b</td></tr></table>", {"раз", "два", "a b"}},
        {"незакрытый <b", {"незакрытый <b"}},
        {"&#0;&#xD800;&#99999999;", {"\xEF\xBF\xBD\xEF\xBF\xBD&#99999999;"}},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlToPlain(c.html).lines, c.lines) << c.html;
}

TEST(HtmlToPlain, CollectsLinksToFilesAndPages) {
    const PlainText plain = HtmlToPlain(
        "<IMG SRC=\"@@PLUGINFILE@@/a b.png\"> <img alt='x' src='c.gif'/><img src=d.jpg>"
        "<audio controls src=\"e.mp3\"></audio><video><source src=\"f.mpg\"></video><a href=\"#top\">вверх</a> "
        "<a title=\"x\" href=\"http://h/g.wav\">звук</a><object data=\"h.swf\"></object><embed src=\"i.wma\"><img alt=\"\">");
    // Links keep document order; the in-page "#top" and the image without src add none.
    EXPECT_EQ(plain.links, (std::vector<std::string>{"@@PLUGINFILE@@/a b.png", "c.gif", "d.jpg", "e.mp3", "f.mpg",
                                                     "http://h/g.wav", "h.swf", "i.wma"}));
    EXPECT_EQ(plain.lines, (std::vector<std::string>{"вверх звук"}));
}

TEST(HtmlText, LinkedFileNameIsTheDecodedLastPart) {
    EXPECT_EQ(LinkedFileName("@@PLUGINFILE@@/%D1%80%D0%B8%D1%81.mp3?time=1#x"), "рис.mp3");
    EXPECT_EQ(LinkedFileName("http://h/a/b%20c.png"), "b c.png");
    EXPECT_EQ(LinkedFileName("greeting.mp3"), "greeting.mp3");
    // With nothing after the last slash, the whole link comes back.
    EXPECT_EQ(LinkedFileName("http://h/"), "http://h/");
    EXPECT_EQ(LinkedFileName("x%4"), "x%4");
}

TEST(HtmlText, LinesBecomeEscapedParagraphs) {
    EXPECT_EQ(LinesToHtml({"a<b", "\"c\" & d"}), "<p>a&lt;b</p><p>&quot;c&quot; &amp; d</p>");
    EXPECT_EQ(HtmlToPlain(LinesToHtml({"a<b", "\"c\" & d"})).lines, (std::vector<std::string>{"a<b", "\"c\" & d"}));
}

TEST(Base64, RoundTripsEveryLengthAndRejectsForeignCharacters) {
    std::string bytes;
    // Lengths 0 to 199 cover every remainder by three, so every padding; the cast wraps, 7 * 37 =
    // 259 giving 3.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
        bytes += static_cast<char>(i * 37);
    }
    EXPECT_EQ(DecodeBase64("aGVs\nbG8="), "hello");
    EXPECT_EQ(DecodeBase64("aGVsbG8"), "hello");
    EXPECT_FALSE(DecodeBase64("aGVs!G8="));
    // One character left over carries 6 bits, too few for a byte.
    EXPECT_FALSE(DecodeBase64("aGVsb"));
    EXPECT_FALSE(DecodeBase64("aG=Vs"));
}

TEST(FitCodePage, ReplacesWhatWindows1251CannotHoldAndNamesItOnce) {
    std::vector<std::string> lost;
    EXPECT_EQ(FitCodePage("Ёж € 😀 α 😀", lost), "Ёж € ? ? ?");
    // Listed in order of first loss, though 😀 was replaced twice.
    EXPECT_EQ(lost, (std::vector<std::string>{"«😀» (U+1F600)", "«α» (U+03B1)"}));
    EXPECT_EQ(LostCharactersMessage(lost),
              "символы «😀» (U+1F600), «α» (U+03B1) не входят в кодировку Windows-1251 и заменены на «?»");
    lost.clear();
    // The literal is split because \xFF would otherwise take the b as another hex digit.
    EXPECT_EQ(FitCodePage("a\xFF" "b", lost), "a?b");
    EXPECT_EQ(lost, (std::vector<std::string>{"байт не UTF-8"}));
}

TEST(CategoryTheme, TakesTheLastPartOfThePath) {
    EXPECT_EQ(CategoryTheme("$course$/top/Физика/Механика"), "Механика");
    EXPECT_EQ(CategoryTheme("Физика"), "Физика");
    // A doubled slash is a slash inside a name, not a separator.
    EXPECT_EQ(CategoryTheme("$course$/Дроби 1//2"), "Дроби 1/2");
    EXPECT_EQ(CategoryTheme("a/b/ "), "b");
    EXPECT_EQ(CategoryTheme(""), "");
}

}  // namespace
}  // namespace quizora::exchange
