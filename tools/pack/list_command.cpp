/*
 * Prints the contents of one test package. LoadPackage fills the archive or throws InputError
 * before anything is printed, then each item becomes one line with its index, byte size and name.
 */
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "definition_source.h"
#include "package/package_archive.h"

namespace quizora::pack {

int ListCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << "Использование: quizora-pack list ТЕСТ\n"
                     "\n"
                     "Показывает элементы пакета теста: номер, размер в байтах, имя.\n"
                     "Элемент 0 - определение теста.\n";
        return ExitOk;
    }
    if (args.size() != 1) throw UsageError("нужен ровно один файл теста");
    PackageArchive package;
    LoadPackage(ArgPath(args[0]), package);
    for (int i = 0; i < package.Count(); ++i) {
        PackageItem& item = package.Items(i);
        char prefix[48];
        // The index and size are padded to 5 and 12 characters so the names line up; even the
        // widest int and long long fit in 48 bytes.
        std::snprintf(prefix, sizeof prefix, "%5d %12lld  ", i, static_cast<long long>(item.Data.Size()));
        std::cout << prefix << ShowItemName(item.Name) << '\n';
    }
    return ExitOk;
}

}  // namespace quizora::pack
