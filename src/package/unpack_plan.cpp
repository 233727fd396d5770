/*
 * Checks whether the items of a package can become files of one folder and builds the plan of
 * their names and contents. The archive overload only gathers views of the items and hands them to
 * the other one. That one refuses an empty package at once, but collects the other failures in
 * Refusals, so that one exception tells them together. The definition is unscrambled only after
 * nothing was refused. Media bytes stay views into the package, while names and the definition
 * text are copies.
 */
#include "package/unpack_plan.h"

#include <algorithm>
#include <map>

#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/item_names.h"
#include "package/package_archive.h"
#include "package/visible_text.h"

namespace quizora {
namespace {

// The refusals named in the message; the rest are counted.
constexpr std::size_t MaxNamedRefusals = 10;
// A name shown in the message is cut to this many bytes.
constexpr std::size_t MaxShownNameBytes = 80;

std::string Shown(std::string_view name) {
    // The cut comes last because escapes make a text longer: cut first, it could grow past the
    // bound again.
    return "\"" + BoundedText(VisibleText(cp1251::ToUtf8(name)), MaxShownNameBytes) + "\"";
}

std::string ItemLabel(std::size_t index, std::string_view name) {
    return Shown(name) + " (элемент " + std::to_string(index) + ")";
}

// Keeps causes in the order they were added. Twelve of them give ten texts joined by "; " and then
// "и ещё 2". Texts fill up before the count starts, so an empty named_ means no refusal at all.
class Refusals {
public:
    void Add(std::string text) {
        if (named_.size() < MaxNamedRefusals)
            named_.push_back(std::move(text));
        else
            ++unnamed_;
    }
    void ThrowIfAny() const {
        if (named_.empty()) return;
        std::string message;
        for (std::size_t i = 0; i < named_.size(); ++i) message += (i ? "; " : "") + named_[i];
        if (unnamed_ > 0) message += "; и ещё " + std::to_string(unnamed_);
        throw UnpackRefused(message);
    }

private:
    std::vector<std::string> named_;
    std::size_t unnamed_ = 0;
};

}  // namespace

UnpackPlan PlanUnpacking(const std::vector<PackageItemView>& items) {
    if (items.empty()) throw UnpackRefused("в файле нет теста");
    Refusals refusals;
    UnpackPlan plan;

    plan.testName = TestNameOfItem(items[0].name);
    plan.definitionName = plan.testName + ".ini";
    auto testNameProblem = ItemFileNameProblem(plan.testName);
    // Asked only when the folder's name passed, so one bad test name is not reported twice.
    if (!testNameProblem) testNameProblem = ItemFileNameProblem(plan.definitionName);
    if (testNameProblem) refusals.Add("имя теста " + Shown(plan.testName) + ": " + *testNameProblem);

    // Cannot wrap around: an empty list was refused above.
    const std::size_t mediaCount = items.size() - 1;
    if (mediaCount > MaxUnpackedItems)
        refusals.Add("медиафайлов " + std::to_string(mediaCount) + ", больше " + std::to_string(MaxUnpackedItems));
    std::uint64_t totalBytes = items[0].bytes.size();

    // Each file's key, to the item that took it first (0: the definition).
    std::map<std::string, std::size_t> taken{{ItemFileNameKey(plan.definitionName), 0}};
    plan.media.reserve(std::min(mediaCount, MaxUnpackedItems));
    for (std::size_t i = 1; i <= mediaCount; ++i) {
        const PackageItemView& item = items[i];
        totalBytes += item.bytes.size();
        if (const auto problem = ItemFileNameProblem(item.name)) {
            refusals.Add(ItemLabel(i, item.name) + ": " + *problem);
            continue;
        }
        // emplace leaves an existing entry as it is, so on a clash `first` leads to the earlier
        // item with this key. An item refused for its name never gets here and so takes no key.
        const auto [first, added] = taken.emplace(ItemFileNameKey(item.name), i);
        if (!added) {
            const std::size_t other = first->second;
            refusals.Add(ItemLabel(i, item.name) + " совпадает без учёта регистра с " +
                         (other == 0 ? "определением " + Shown(plan.definitionName)
                                     : ItemLabel(other, items[other].name)));
            continue;
        }
        // Past the limit the loop goes on checking names and adding sizes but copies nothing more,
        // as the plan will be refused anyway.
        if (plan.media.size() < MaxUnpackedItems) plan.media.push_back({std::string(item.name), item.bytes});
    }
    if (totalBytes > MaxUnpackedBytes) refusals.Add("файлы теста занимают больше 1 ГБ");
    refusals.ThrowIfAny();

    // A copy, because Unscramble works in place and the package's own bytes must stay scrambled.
    plan.definitionText.assign(items[0].bytes);
    ScrambledDefinition::Unscramble(plan.definitionText.data(), plan.definitionText.size());
    return plan;
}

UnpackPlan PlanUnpacking(PackageArchive& package) {
    std::vector<PackageItemView> items;
    items.reserve(static_cast<std::size_t>(package.Count()));
    for (int i = 0; i < package.Count(); ++i) {
        PackageItem& item = package.Items(i);
        items.push_back({item.Name, item.Data.View()});
    }
    return PlanUnpacking(items);
}

}  // namespace quizora
