#pragma once

#include "results/results_context.h"
#include "start/personal_data_form.h"
#include "testing/password_prompt.h"

namespace quizora {

// What the start works with: the personal-data form and the start password
// over everything below.
class StartContext : public ResultsContext {
public:
    using ResultsContext::ResultsContext;

    PersonalDataForm personalData;
    PasswordPrompt startPassword;
};

}  // namespace quizora
