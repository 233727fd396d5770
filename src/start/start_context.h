#pragma once

#include "results/results_context.h"
#include "start/personal_data_screen.h"
#include "testing/password_prompt.h"

namespace quizora {

// What the start works with: the personal-data window Form2 and the start
// password over everything below.
class StartContext : public ResultsContext {
public:
    using ResultsContext::ResultsContext;

    PersonalDataScreen form2;
    PasswordPrompt startPassword;
};

}  // namespace quizora
