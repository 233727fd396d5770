// The teacher's guide: its key tables follow the key table, and its HTML
// page is made faithfully from its Markdown.
#include <gtest/gtest.h>

#include <filesystem>

#include "guide_parts.h"
#include "markdown_html.h"
#include "package/definition_key_table.h"
#include "package/streams.h"

namespace quizora::guide {
namespace {

namespace fs = std::filesystem;

TEST(Guide, TheCommittedGuideMatchesTheKeyTable) {
    const fs::path file = fs::path(QUIZORA_SOURCE_DIR) / "docs" / "guide.md";
    if (!fs::exists(file)) GTEST_SKIP() << "the source folder is not reachable from here";
    const std::string guide = ReadWholeFile(file);
    // Regenerating must return the committed text unchanged, so an edit by hand between the marks
    // fails here as much as a changed key table does.
    EXPECT_EQ(WithGeneratedParts(guide), guide)
        << "docs/guide.md is behind the key table: cmake --build BUILD --target update-guide";
    // Every key the player reads is in the guide, and both passwords are
    // named by their roles.
    for (const DefinitionKey& key : DefinitionKeys()) {
        // Only keys with exact naming are looked up by their own name. The search includes the
        // cell's bars and backticks, so a mention in running text does not count as a row.
        if (key.naming != KeyNaming::Exact) continue;
        EXPECT_NE(guide.find("| `" + std::string(key.name) + "` |"), std::string::npos) << key.name;
    }
    EXPECT_NE(guide.find("**`PassTest` — пароль для начала теста.**"), std::string::npos);
    EXPECT_NE(guide.find("**`Parol` — пароль для выхода.**"), std::string::npos);
}

TEST(Guide, GeneratedPartsReplaceOnlyWhatStandsBetweenTheirMarks) {
    const std::string guide = "# Т\n\nтекст\n<!-- ключи: passwords -->\nстарое\n<!-- конец -->\nдальше\n";
    // The marks themselves survive, which lets the next run find the same place again.
    const std::string made = WithGeneratedParts(guide);
    EXPECT_TRUE(made.starts_with("# Т\n\nтекст\n<!-- ключи: passwords -->\n| Ключ | Тип |")) << made;
    EXPECT_TRUE(made.ends_with("<!-- конец -->\nдальше\n")) << made;
    EXPECT_EQ(made.find("старое"), std::string::npos);
    EXPECT_NE(made.find("| `PassTest` |"), std::string::npos);
    // A second run changes nothing; the comparison with the committed guide depends on this.
    EXPECT_EQ(WithGeneratedParts(made), made);
    // An unknown table name is an error even between proper marks; the next input has no closing
    // mark.
    EXPECT_THROW(WithGeneratedParts("<!-- ключи: nothing -->\n<!-- конец -->\n"), std::runtime_error);
    EXPECT_THROW(WithGeneratedParts("<!-- точные значения -->\n"), std::runtime_error);
}

TEST(Guide, HtmlPageIsSelfContainedAndEscaped) {
    const std::string html = GuideHtml(
        "# Руководство\n\nвступление <script>\n\n## Первый\n\nтекст с `код<b>` и **важно** и [ссылка](a.html)\n"
        "- пункт 1\n  продолжение\n- пункт 2\n\n1. раз\n2. два\n\n"
        "| A | B |\n|---|---|\n| x \\| y | a<br>b |\n\n```\n[Questions]\nNazad=yes & <\n```\n\n> заметка\n\n"
        "<!-- ключи: font -->\n## Второй\n");
    // Pieces are searched for one by one, so their order in the page is not checked. The contents
    // links and the heading ids must agree on r2 and r3. An escaped bar stays inside its cell, and
    // <br> in a cell passes through while <script> in text is escaped.
    for (const char* piece :
         {"<!DOCTYPE html>", "<meta charset=\"utf-8\">", "<title>Руководство</title>", "<style>",
          "<p>вступление &lt;script&gt;</p>",
          "<nav><h2>Содержание</h2>\n<ul>\n<li><a href=\"#r2\">Первый</a></li>\n<li><a href=\"#r3\">Второй</a></li>",
          "<h2 id=\"r2\">Первый</h2>", "<code>код&lt;b&gt;</code>", "<strong>важно</strong>", "<a href=\"a.html\">ссылка</a>",
          "<li>пункт 1 продолжение</li>", "<ol>\n<li>раз</li>", "<th>A</th><th>B</th>", "<td>x | y</td><td>a<br>b</td>",
          "<pre><code>[Questions]\nNazad=yes &amp; &lt;\n</code></pre>", "<blockquote><p>заметка</p></blockquote>"}) {
        EXPECT_NE(html.find(piece), std::string::npos) << piece << "\n" << html;
    }
    EXPECT_EQ(html.find("ключи: font"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // Looks for the bare word anywhere in the page, so the sample Markdown and the page's own
    // style must not contain it either.
    EXPECT_EQ(html.find("http"), std::string::npos) << "nothing is fetched";
}

// A picture the guide names is put inside the page; one the build has not
// taken (no window tests, no display) leaves no trace, and the page is made.
TEST(Guide, PicturesAreInsideThePageAndMissingOnesAreLeftOut) {
    // Three outcomes to tell apart: bytes, an empty picture and no picture. The length 6 makes
    // eight Base64 characters without padding, the iVBORw0K expected below.
    const PictureSource pictures = [](std::string_view name) -> std::optional<std::string> {
        if (name == "окно.png") return std::string("\x89PNG\r\n", 6);
        if (name == "пустой.png") return std::string();
        return std::nullopt;
    };
    // Pictures stand inside list items, alone in a paragraph and two in one paragraph, since each
    // place leaves something different behind when the picture is missing.
    const std::string markdown =
        "# Р\n\n1. Добавьте вопрос.\n   ![Страница «Вопросы» <с формой>](окно.png)\n2. Проверьте.\n"
        "   ![Находки](нет.png)\n\n![Настройки](нет.png)\n\n![Пустой](пустой.png) ![Чужой](окно.gif)\n\n"
        "Внимание! Текст [ссылка](a.html).\n";
    const std::string html = GuideHtml(markdown, pictures);
    // The alternative text goes into an attribute, so its angle brackets are escaped.
    EXPECT_NE(html.find("<li>Добавьте вопрос. <img src=\"data:image/png;base64,iVBORw0K\" "
                        "alt=\"Страница «Вопросы» &lt;с формой&gt;\"></li>"),
              std::string::npos)
        << html;
    // The blank before </li> is what joined the picture's line to the item, and it remains.
    EXPECT_NE(html.find("<li>Проверьте. </li>"), std::string::npos) << html;
    // An exclamation mark earlier in the sentence must not turn a link into a picture.
    EXPECT_NE(html.find("<p>Внимание! Текст <a href=\"a.html\">ссылка</a>.</p>"), std::string::npos) << html;
    // Neither the file names nor the alternative texts may remain. The last piece is the paragraph
    // of two left-out pictures, which would otherwise survive as the blank between them. An empty
    // picture counts as missing.
    for (const char* absent : {"нет.png", "Находки", "Настройки", "Пустой", "Чужой", "<p> </p>"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent << "\n" << html;
    // Without any pictures at hand the same guide is made, only without them.
    const std::string bare = GuideHtml(markdown);
    EXPECT_EQ(bare.find("<img"), std::string::npos) << bare;
    EXPECT_NE(bare.find("<li>Добавьте вопрос. </li>"), std::string::npos) << bare;
}

}  // namespace
}  // namespace quizora::guide
