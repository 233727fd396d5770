#pragma once

#include "media/media_context.h"
#include "testing/attempt.h"
#include "testing/password_prompt.h"

namespace quizora {

// What the attempt rules work with: the attempt and the exit password over
// the media area.
class AttemptContext : public MediaContext {
public:
    using MediaContext::MediaContext;

    Attempt attempt;
    PasswordPrompt exitPassword;

    // Ends the attempt: grades it, shows and saves the results. The results
    // layer answers it; the attempt rules only ask.
    virtual void CompleteAttempt(bool expired) = 0;
};

}  // namespace quizora
