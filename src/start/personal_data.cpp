/*
 * Holds the rules of the start and of both password windows, working on the StartContext without
 * touching a control. PersonalDataCreate runs first and fills in the package, the start password,
 * the captions and the field places. PersonalDataTimer then picks the first window to show, and
 * the accept functions either move on from a password window or end the process. Windows appear
 * and vanish through the shown flags set here.
 */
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
bool AcquireGuard(StartContext& context, const std::string& name) {
    try {
        return context.platform.AcquireSingleCopyGuard(name);
    } catch (const ForeignFolderError& error) {
        // The message is Windows-1251, so the folder's UTF-8 path is converted before it is joined
        // in.
        context.platform.ShowMessage(W("Тест не запущен: папка \"").str() + cp1251::FromUtf8(PathText(error.Folder())) +
                                         W("\" принадлежит другому пользователю или открыта для других, поэтому "
                                           "нельзя проверить, не запущен ли этот тест второй раз. Обратитесь к "
                                           "преподавателю или администратору компьютера.").str(),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    } catch (const NoGuardPlaceError& error) {
        context.platform.ShowMessage(W("Тест не запущен: не удаётся создать папку \"").str() +
                                         cp1251::FromUtf8(PathText(error.Folder())) +
                                         W("\", в которой отмечаются запущенные тесты, поэтому нельзя проверить, не "
                                           "запущен ли этот тест второй раз. Обратитесь к преподавателю или "
                                           "администратору компьютера.").str(),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
}

}  // namespace

void PersonalDataCreate(StartContext& context, const CaptionWidth& captionWidth) {
    RunGuarded([&] {
        context.package.LoadFromFile(context.platform.ExecutablePath());
    });
    // Items(0) is read further down, so a package without items must not get that far.
    if (context.package.Count() == 0) context.platform.EndProcess();

    RunGuarded([&] {
        auto definition = context.OpenDefinition();
        // The guard's name is itself a key of the definition, so the definition is opened first.
        // False means a running copy or a guard folder that failed, and the student has already
        // been told of the latter.
        if (!AcquireGuard(context, definition->ReadString(keys::Questions, keys::Lauch, "")))
            context.platform.EndProcess();
        // The present value is passed as the default for a missing key.
        context.personalData.startPassword = definition->ReadString(keys::Questions, keys::PassTest, context.personalData.startPassword);
        const std::string fio = definition->ReadString(keys::Questions, keys::Fio, "");
        const std::string group = definition->ReadString(keys::Questions, keys::Group, "");
        context.attempt.SetCaptions(fio, group);
        const StudentDetails& student = context.attempt.Student();
        // Measured from the attempt's captions after SetCaptions, cut as the window shows them, so
        // the room made matches the labels drawn.
        MakeRoomForCaptions(context.personalData, captionWidth(std::string(ShownCaption(student.fullNameCaption))),
                            captionWidth(std::string(ShownCaption(student.groupCaption))));
        definition.reset();
        context.testName = TestNameOfItem(context.package.Items(0).Name);
    });
}

// The result is a view into the caption, which must outlive it. Windows-1251 has one byte per
// character, so the cut never splits one.
std::string_view ShownCaption(std::string_view caption) { return caption.substr(0, CaptionShownLength); }

// Without a line break find_first_of gives npos and the whole text is kept; a text that starts
// with a break gives an empty entry.
std::string SingleLineEntry(std::string_view text) { return std::string(text.substr(0, text.find_first_of("\r\n"))); }

void MakeRoomForCaptions(PersonalDataForm& form, int fullNameCaptionWidth, int groupCaptionWidth) {
    // With the default left of 64, captions up to 53 pixels change nothing. A caption of 100 moves
    // the field to 115 and narrows it from 337 to 287, so its right edge goes from 401 to just
    // 402.
    if (groupCaptionWidth > form.group.left - 11) {
        form.group.left = groupCaptionWidth + 15;
        form.group.width = form.group.width - groupCaptionWidth + 50;
    }
    if (fullNameCaptionWidth > form.fullName.left - 11) {
        form.fullName.left = fullNameCaptionWidth + 15;
        form.fullName.width = form.fullName.width - fullNameCaptionWidth + 50;
    }
    // The field further right sets the place and width of both. If only the group field moved to
    // 115, the name field follows it there with a width of 287.
    if (form.fullName.left < form.group.left) {
        form.fullName.left = form.group.left;
        form.fullName.width = form.group.width;
    } else {
        form.group.left = form.fullName.left;
        form.group.width = form.fullName.width;
    }
}

void PersonalDataTimer(StartContext& context) {
    // The window's ShowModel starts the timer again when this flag is set and the timer is idle,
    // so leaving it set would repeat the tick.
    context.personalData.startTimerRunning = false;
    if (!context.personalData.startPassword.empty()) {
        context.startPassword.typed.clear();
        context.startPassword.shown = true;
        context.personalData.shown = false;
    } else {
        context.personalData.shown = true;
    }
}

void StartPasswordAccept(StartContext& context) {
    // An exact comparison of bytes: letter case and blanks count.
    if (context.startPassword.typed == context.personalData.startPassword) {
        context.startPassword.shown = false;
        context.personalData.shown = true;
    } else {
        StartPasswordClose(context);
    }
}

void StartPasswordClose(StartContext& context) { context.platform.EndProcess(); }

void ExitPasswordAccept(StartContext& context) {
    // The expected password is read from the attempt at the moment of accepting, unlike the start
    // password, which was stored at creation.
    if (context.exitPassword.typed == context.attempt.ExitPassword()) context.platform.EndProcess();
    context.exitPassword.shown = false;
}

}  // namespace quizora
