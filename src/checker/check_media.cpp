// The check of a question's media.
#include <string>

#include "checker/checker.h"
#include "package/definition_keys.h"
#include "package/question_reader.h"

namespace quizora::checker::rules {

// Takes the media name in effect from carried and reports on it. A question without its own key
// gets only the inheritance warning. The name's kind and existence are checked where Media is
// written, so one bad name is not reported again for each question that inherits it.
void Checker::CheckMedia(const Section* section, std::size_t index, const QuestionKeys& own, CarriedKeys& carried) {
    const Entry* media = Find(section, keys::Media);
    // Runs before any return, because carried has to pass through this question even when it has
    // no Media key of its own.
    const std::string mediaName = carried.TakeMedia(own);
    if (media == nullptr) {
        // The Next press keeps the media of the question before.
        if (index > 0 && !mediaName.empty())
            Warning("media-inherited", section->line, section, keys::Media,
                    "нет ключа Media: после кнопки \"Далее\" снова покажется " + Quoted(mediaName) +
                        " предыдущего вопроса; напишите \"Media=\", если медиа не нужно");
        return;
    }
    // An empty name here means "Media=" was written on purpose, so there is no file to look up.
    if (mediaName.empty()) return;
    if (MediaKindOf(mediaName) == MediaKind::None)
        Error("media-kind", media->line, section, media->key,
              Quoted(mediaName) +
                  ": плеер определяет вид файла по тексту после первой точки и показывает только "
                  "JPG, JPEG, GIF, BMP, PNG, WMA, WAV, MP3 и MPG; этот файл не будет показан");
    else if (!media_(mediaName))
        Error("media-missing", media->line, section, media->key,
              "файла " + Quoted(mediaName) + " нет " + mediaWhere_ + ": медиа не будет показано");
}

}  // namespace quizora::checker::rules
