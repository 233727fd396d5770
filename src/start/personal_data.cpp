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
    RunGuarded([&] {
        program.Package.LoadFromFile(program.platform.ExecutablePath());
    });
    if (program.Package.Count() == 0) program.platform.EndProcess();

    RunGuarded([&] {
        auto definition = program.OpenDefinition();
        if (!AcquireGuard(program, definition->ReadString(keys::Questions, keys::Lauch, "")))
            program.platform.EndProcess();
        program.personalData.startPassword = definition->ReadString(keys::Questions, keys::PassTest, program.personalData.startPassword);
        const std::string fio = definition->ReadString(keys::Questions, keys::Fio, "");
        const std::string group = definition->ReadString(keys::Questions, keys::Group, "");
        Student& student = program.attempt.student;
        if (!fio.empty()) student.fullNameCaption = fio;
        if (!group.empty()) student.groupCaption = group;
        MakeRoomForCaptions(program.personalData, captionWidth(std::string(ShownCaption(student.fullNameCaption))),
                            captionWidth(std::string(ShownCaption(student.groupCaption))));
        definition.reset();
        program.TestName = TestNameOfItem(program.Package.Items(0).Name);
    });
}

std::string_view ShownCaption(std::string_view caption) { return caption.substr(0, CaptionShownLength); }

std::string SingleLineEntry(std::string_view text) { return std::string(text.substr(0, text.find_first_of("\r\n"))); }

void MakeRoomForCaptions(PersonalDataForm& form, int pole1Width, int pole2Width) {
    if (pole2Width > form.group.left - 11) {
        form.group.left = pole2Width + 15;
        form.group.width = form.group.width - pole2Width + 50;
    }
    if (pole1Width > form.fullName.left - 11) {
        form.fullName.left = pole1Width + 15;
        form.fullName.width = form.fullName.width - pole1Width + 50;
    }
    if (form.fullName.left < form.group.left) {
        form.fullName.left = form.group.left;
        form.fullName.width = form.group.width;
    } else {
        form.group.left = form.fullName.left;
        form.group.width = form.fullName.width;
    }
}

void PersonalDataTimer(StartContext& program) {
    program.personalData.startTimerRunning = false;
    if (!program.personalData.startPassword.empty()) {
        program.startPassword.typed.clear();
        program.startPassword.shown = true;
        program.personalData.shown = false;
    } else {
        program.personalData.shown = true;
    }
}

void StartPasswordAccept(StartContext& program) {
    if (program.startPassword.typed == program.personalData.startPassword) {
        program.startPassword.shown = false;
        program.personalData.shown = true;
    } else {
        StartPasswordClose(program);
    }
}

void StartPasswordClose(StartContext& program) { program.platform.EndProcess(); }

void ExitPasswordAccept(StartContext& program) {
    if (program.exitPassword.typed == program.attempt.requiredExitPassword) program.platform.EndProcess();
    program.exitPassword.shown = false;
}

}  // namespace quizora
