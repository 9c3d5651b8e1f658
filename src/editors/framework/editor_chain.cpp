/*
 * Answers which editor the back, next and up keys lead to from a given one. back, next and codes
 * all read one constant table, and forKey picks the function for a key. The fallback flag changes
 * a result only when it is 1, by stepping over C101 in both directions.
 */
#include "editors/framework/editor_chain.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace EditorChain {

namespace {

struct Link
{
    // Points to a string literal, so it needs no owner.
    const char16_t *code;
    Target back;
    Target next;
};

// One line per editor: its back and next targets without the fallback rule.
const std::array<Link, 14> &links()
{
    // Back and next are written out separately, so a new editor needs its own line, its
    // neighbours' targets changed and the array size raised.
    static const std::array<Link, 14> table{{
        {u"C100", {StartMenu}, {u"C101"_s}},
        {u"C101", {u"C100"_s}, {u"C200"_s}},
        {u"C200", {u"C101"_s}, {u"C201"_s}},
        {u"C201", {u"C200"_s}, {u"C202"_s}},
        {u"C202", {u"C201"_s}, {u"C204"_s}},
        {u"C204", {u"C202"_s}, {u"C207"_s}},
        {u"C207", {u"C204"_s}, {u"C208"_s}},
        {u"C208", {u"C207"_s}, {u"C209"_s}},
        {u"C209", {u"C208"_s}, {u"C210"_s}},
        {u"C210", {u"C209"_s}, {u"C300"_s, 1}},
        {u"C300", {u"C210"_s}, {u"C301"_s}},
        {u"C301", {u"C300"_s, 1}, {u"C400"_s, 20}},
        {u"C400", {u"C301"_s}, {u"C501"_s}},
        {u"C501", {u"C400"_s, 20}, {OptValdis}},
    }};
    return table;
}

const Link *find(const QString &code)
{
    for (const Link &link : links()) {
        if (code == QStringView(link.code))
            return &link;
    }
    return nullptr;
}

// While the fallback flag is set the assembly data editor is left out.
Target skipAssemblyEditor(Target target, int configFallbackFlag)
{
    if (configFallbackFlag == 1 && target.code == u"C101")
        target = {u"C100"_s}; // only reached from C200; C100 goes on to C200
    return target;
}

} // namespace

QStringList codes()
{
    QStringList list;
    for (const Link &link : links())
        list.append(QString::fromUtf16(link.code));
    return list;
}

Target back(const QString &code, int configFallbackFlag)
{
    const Link *link = find(code);
    return link ? skipAssemblyEditor(link->back, configFallbackFlag) : Target{};
}

Target next(const QString &code, int configFallbackFlag)
{
    const Link *link = find(code);
    // An unknown code gives a default Target, as in back.
    if (!link)
        return {};
    // skipAssemblyEditor would send C100 to itself here, so going forward has its own rule: C100
    // leads to C200.
    if (configFallbackFlag == 1 && link->next.code == u"C101")
        return {u"C200"_s};
    return link->next;
}

Target up()
{
    return {StartMenu};
}

std::optional<Target> forKey(const QString &key, const QString &code, int configFallbackFlag)
{
    if (key == u"back")
        return back(code, configFallbackFlag);
    if (key == u"next")
        return next(code, configFallbackFlag);
    if (key == u"up")
        return up();
    // Not a chain key; the caller can tell this from the default Target of an unknown code.
    return std::nullopt;
}

} // namespace EditorChain
