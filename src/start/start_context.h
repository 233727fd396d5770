#pragma once

#include "results/results_context.h"
#include "start/personal_data_screen.h"
#include "testing/password_screen.h"

namespace quizora {

// What the start works with: the personal-data window Form2 and the
// start-password window Form9 over everything below.
class StartContext : public ResultsContext {
public:
    using ResultsContext::ResultsContext;

    PersonalDataScreen form2;
    PasswordScreen form9;  // start password
};

}  // namespace quizora
