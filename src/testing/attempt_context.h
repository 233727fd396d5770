#pragma once

#include "media/media_context.h"
#include "testing/attempt.h"
#include "testing/password_screen.h"
#include "testing/testing_screen.h"

namespace quizora {

// What the attempt rules work with: the attempt, the testing window Form3
// and the exit-password window Form6 over the media area.
class AttemptContext : public MediaContext {
public:
    using MediaContext::MediaContext;

    Attempt attempt;
    TestingScreen form3;
    PasswordScreen form6;  // exit password

    // Ends the attempt: grades it, shows and saves the results. The results
    // layer answers it; the attempt rules only ask.
    virtual void CompleteAttempt(bool expired) = 0;
};

}  // namespace quizora
