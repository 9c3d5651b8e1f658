/*
 * Resolves a text group number to pairs of a text in use and its language default, and works on
 * those pairs. entries() hands out pointers into the configuration, restoreDefaults() writes
 * through them, and exchangeAllTexts() calls that for whole kinds of groups after asking. All
 * changes are made in memory; writing them to a store is left to the caller.
 */
#include "windows/c400/config_text_groups.h"

#include "calcconfig/config_state.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

using namespace Qt::StringLiterals;

namespace ConfigTextGroups {

namespace {

// The master table whose labels "Alle Texte tauschen" leaves as they are.
constexpr int KeptTable = 11;

// Holds the stored count within 0 … limit before it bounds a loop over the label arrays: a
// negative count gives 0, one above the limit gives the limit.
int labelCount(const ConfigState &config, int group, int limit)
{
    return qBound(0, int(config.calc.TableFieldLabelCount.at(std::size_t(group))), limit);
}

MessagePort::Answer ask(MessagePort &port, const DialogTexts &texts, int question)
{
    return port.ask(texts.text(u"FTConfig2"_s, question), texts.text(u"FTConfig2"_s, 1),
                    MessagePort::Icon::Question, MessagePort::Answer::No);
}

} // namespace

bool isGroup(int group)
{
    return (group >= 1 && group <= CalcLabels::MasterTableCount) || group == DialogPages ||
           group == ResultTexts;
}

int next(int group)
{
    // Only the two numbers just past a group are redirected. From 20 the step gives 21, which is
    // returned as it is, and the following step reaches 22.
    ++group;
    if (group == CalcLabels::MasterTableCount + 1)
        return ResultTexts;
    if (group == ResultTexts + 1)
        return 1;
    return group;
}

int previous(int group)
{
    // Stepping down from 22 lands on 21 and jumps to 14, so it passes over 20. From 20 itself the
    // steps run through 19 … 15 before they reach 14.
    --group;
    if (group == DialogPages + 1)
        return CalcLabels::MasterTableCount;
    if (group == 0)
        return ResultTexts;
    return group;
}

QList<Entry> entries(ConfigState &config, const DialogTexts &texts, int group)
{
    // The entries point at elements of config and must not be used after it is gone. The two
    // special groups are tested before isGroup(), which accepts them too.
    QList<Entry> rows;
    CalcConfig &calc = config.calc;
    const TableLabelDefaults &defaults = config.tableLabels;
    if (group == DialogPages) {
        // Rows 1 to 11 default to entries 1 to 11, rows 12 to 15 to entries 18 to 21.
        for (int i = 1; i <= 15; ++i)
            rows.append({&calc.IndividualDialog.at(std::size_t(i)),
                         texts.text(u"ftdial_1_2"_s, i <= 11 ? i : i + 6)});
    } else if (group == ResultTexts) {
        const int count = labelCount(config, group, CalcLabels::MaxResultTexts);
        for (int i = 1; i <= count; ++i)
            rows.append({&calc.ErgebnisText.at(std::size_t(i)),
                         defaults.DefaultErgebnisText.at(std::size_t(i))});
    } else if (isGroup(group)) {
        const auto t = std::size_t(group);
        // Row 1 is label 0, the title, so a count of 5 gives six rows here, while the result texts
        // start at 1 and give five.
        const int count = labelCount(config, group, CalcLabels::MaxLabels);
        for (int i = 0; i <= count; ++i)
            rows.append({&calc.TableFieldLabels.at(t).at(std::size_t(i)),
                         defaults.DefaultTableFieldLabels.at(t).at(std::size_t(i))});
    }
    return rows;
}

void restoreDefaults(ConfigState &config, const DialogTexts &texts, int group)
{
    // The assignment goes through the pointer into the settings themselves; for a number that is
    // no group the list is empty and nothing changes.
    for (const Entry &entry : entries(config, texts, group))
        *entry.inUse = entry.languageDefault;
}

ExchangeOutcome exchangeAllTexts(ConfigState &config, const DialogTexts &texts, MessagePort &port)
{
    ExchangeOutcome outcome;
    // The questions are independent: any answer but Yes leaves that kind of text alone, and the
    // next question is still asked.
    if (ask(port, texts, 6) == MessagePort::Answer::Yes) {
        restoreDefaults(config, texts, DialogPages);
        outcome.dialogPages = true;
    }
    if (ask(port, texts, 7) == MessagePort::Answer::Yes) {
        for (int t = 1; t <= CalcLabels::MasterTableCount; ++t) {
            if (t != KeptTable)
                restoreDefaults(config, texts, t);
        }
        outcome.tableLabels = true;
    }
    if (ask(port, texts, 8) == MessagePort::Answer::Yes) {
        restoreDefaults(config, texts, ResultTexts);
        outcome.resultTexts = true;
    }
    return outcome;
}

} // namespace ConfigTextGroups
