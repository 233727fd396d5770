#include "start/personal_data.h"

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/item_names.h"
#include "package/streams.h"
#include "platform/run_guarded.h"
#include "start/start_context.h"

namespace quizora {
namespace {

// False when another copy runs. A guard folder that someone else holds
// would let them keep the test from starting at all, and a user with no
// place for the guard would see the test vanish: the student is told why.
bool AcquireGuard(StartContext& program, const std::string& name) {
    try {
        return program.platform.AcquireSingleCopyGuard(name);
    } catch (const ForeignFolderError& error) {
        program.platform.ShowMessage(W("Тест не запущен: папка \"").str() + cp1251::FromUtf8(PathText(error.Folder())) +
                                         W("\" принадлежит другому пользователю или открыта для других, поэтому "
                                           "нельзя проверить, не запущен ли этот тест второй раз. Обратитесь к "
                                           "преподавателю или администратору компьютера.").str(),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    } catch (const NoGuardPlaceError& error) {
        program.platform.ShowMessage(W("Тест не запущен: не удаётся создать папку \"").str() +
                                         cp1251::FromUtf8(PathText(error.Folder())) +
                                         W("\", в которой отмечаются запущенные тесты, поэтому нельзя проверить, не "
                                           "запущен ли этот тест второй раз. Обратитесь к преподавателю или "
                                           "администратору компьютера.").str(),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
}

}  // namespace

void PersonalDataCreate(StartContext& program, const CaptionWidth& captionWidth) {
    PersonalDataScreen& form2 = program.form2;
    RunGuarded([&] {
        program.Package.LoadFromFile(program.platform.ExecutablePath());
    });
    if (program.Package.Count() == 0) program.platform.EndProcess();

    RunGuarded([&] {
        auto definition = program.OpenDefinition();
        if (!AcquireGuard(program, definition->ReadString(keys::Questions, keys::Lauch, "")))
            program.platform.EndProcess();
        form2.StartPassword = definition->ReadString(keys::Questions, keys::PassTest, form2.StartPassword);
        const std::string fio = definition->ReadString(keys::Questions, keys::Fio, "");
        const std::string group = definition->ReadString(keys::Questions, keys::Group, "");
        Student& student = program.attempt.student;
        if (!fio.empty()) student.pole1 = fio;
        if (!group.empty()) student.pole2 = group;
        MakeRoomForCaptions(form2, captionWidth(std::string(ShownCaption(student.pole1))),
                            captionWidth(std::string(ShownCaption(student.pole2))));
        definition.reset();
        program.TestName = TestNameOfItem(program.Package.Items(0).Name);
    });
}

std::string_view ShownCaption(std::string_view caption) { return caption.substr(0, CaptionShownLength); }

std::string SingleLineEntry(std::string_view text) { return std::string(text.substr(0, text.find_first_of("\r\n"))); }

void MakeRoomForCaptions(PersonalDataScreen& screen, int pole1Width, int pole2Width) {
    if (pole2Width > screen.groupLeft - 11) {
        screen.groupLeft = pole2Width + 15;
        screen.groupWidth = screen.groupWidth - pole2Width + 50;
    }
    if (pole1Width > screen.fioLeft - 11) {
        screen.fioLeft = pole1Width + 15;
        screen.fioWidth = screen.fioWidth - pole1Width + 50;
    }
    if (screen.fioLeft < screen.groupLeft) {
        screen.fioLeft = screen.groupLeft;
        screen.fioWidth = screen.groupWidth;
    } else {
        screen.groupLeft = screen.fioLeft;
        screen.groupWidth = screen.fioWidth;
    }
}

void PersonalDataTimer(StartContext& program) {
    program.form2.timer1Running = false;
    if (!program.form2.StartPassword.empty()) {
        program.startPassword.typed.clear();
        program.startPassword.shown = true;
        program.form2.visible = false;
    } else {
        program.form2.visible = true;
    }
}

void StartPasswordAccept(StartContext& program) {
    if (program.startPassword.typed == program.form2.StartPassword) {
        program.startPassword.shown = false;
        program.form2.visible = true;
    } else {
        StartPasswordClose(program);
    }
}

void StartPasswordClose(StartContext& program) { program.platform.EndProcess(); }

void ExitPasswordAccept(StartContext& program) {
    if (program.exitPassword.typed == program.attempt.ExitPassword) program.platform.EndProcess();
    program.exitPassword.shown = false;
}

}  // namespace quizora
