// quizora-pack: the teacher's companion to the player. Builds a test
// executable from a definition and media, lists and extracts a package,
// checks a definition, decodes log files, gathers saved statements, and
// carries question banks in from GIFT, Aiken and Moodle XML and back out.
#include <iostream>
#include <map>
#include <new>

#include "commands.h"
#include "key_reference.h"
#include "quizora_version.h"

namespace {

constexpr const char* ToolHelp =
    "Использование: quizora-pack КОМАНДА [ПАРАМЕТРЫ]\n"
    "\n"
    "Команды:\n"
    "  new      записать определение теста, с которого удобно начать\n"
    "  build    собрать исполняемый файл теста из определения и медиа\n"
    "  list     показать элементы пакета теста\n"
    "  extract  извлечь определение и медиа из теста\n"
    "  check    проверить определение или тест на ошибки до урока\n"
    "  log      расшифровать файл журнала (.qzl) в текстовый отчёт\n"
    "  gather   собрать сохранённые ведомости класса в одну таблицу\n"
    "  import   перенести банк вопросов GIFT, Aiken или Moodle XML в определение\n"
    "  export   выгрузить вопросы определения или теста в Moodle XML или GIFT\n"
    "\n"
    "  help format  справка по всем ключам определения теста\n"
    "\n"
    "quizora-pack КОМАНДА --help покажет справку по команде, quizora-pack --version - версию.\n"
    "Коды выхода: 0 - успех, 1 - ошибка во входном файле, 2 - неверный вызов.\n";

}  // namespace

// Answers the general help and version requests directly, then looks the first argument up in a
// table of handlers and returns the handler's result as the exit code. Handlers report failure by
// throwing; the catch clauses below turn that into a message on stderr and an exit code.
int main(int argc, char** argv) {
    using namespace quizora::pack;
    const Utf8Console console;
    const Args all = CommandLineArgs(argc, argv);
    if (all.empty()) {
        // Without arguments this is a wrong call, so the help goes to stderr and the code is
        // ExitUsage; when help is asked for it goes to stdout with ExitOk.
        std::cerr << ToolHelp;
        return ExitUsage;
    }
    if (all[0] == "--help" || all[0] == "-h" || (all[0] == "help" && all.size() == 1)) {
        std::cout << ToolHelp;
        return ExitOk;
    }
    if (all[0] == "--version") {
        std::cout << "quizora-pack " QUIZORA_VERSION_TEXT "\n";
        return ExitOk;
    }
    // A lone "help" has already returned above, so all[1] exists whenever all[0] is "help".
    if (all[0] == "help" && all[1] == "format" && all.size() == 2) {
        std::cout << KeyReferenceText();
        return ExitOk;
    }
    const std::map<std::string, int (*)(const Args&)> commands = {
        {"build", BuildCommand},
        {"list", ListCommand},
        {"extract", ExtractCommand},
        {"check", CheckCommand},
        {"log", LogCommand},
        {"gather", GatherCommand},
        {"new", NewCommand},
        {"import", ImportCommand},
        {"export", ExportCommand},
    };
    // "help COMMAND" is "COMMAND --help".
    const bool helpOfCommand = all[0] == "help";
    // The lookup may give end(); it is dereferenced only after the checks inside the try block.
    const auto command = commands.find(helpOfCommand ? all[1] : all[0]);
    try {
        // Also rejects extra words: "help build x" has three arguments and ends here although
        // "build" is a command.
        if (helpOfCommand && (command == commands.end() || all.size() > 2))
            throw UsageError("неизвестная тема справки " + all[1] + " (есть: format и имена команд)");
        if (helpOfCommand) return command->second({"--help"});
        if (command == commands.end()) throw UsageError("неизвестная команда " + all[0]);
        // The handler gets the arguments without the command's own name.
        return command->second(Args(all.begin() + 1, all.end()));
    } catch (const UsageError& error) {
        // Messages can quote arguments and file names, so they pass through TerminalText before
        // printing. Only a usage error adds the hint about --help.
        std::cerr << "quizora-pack: " << TerminalText(error.what()) << "\n(quizora-pack --help покажет справку)\n";
        return ExitUsage;
    } catch (const InputError& error) {
        std::cerr << "quizora-pack: " << TerminalText(error.what()) << '\n';
        return ExitBadInput;
    } catch (const std::bad_alloc&) {
        // Stands before the std::exception clause, which would otherwise catch bad_alloc too and
        // print its what() text. The message is a literal, so no string has to be built when
        // memory is short.
        std::cerr << "quizora-pack: недостаточно памяти\n";
        return ExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "quizora-pack: " << TerminalText(error.what()) << '\n';
        // Any other standard exception gives the same exit code as bad input.
        return ExitBadInput;
    }
}
