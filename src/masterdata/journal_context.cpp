/*
 * Collects the signed-in user, operating system user, host and source, and keeps one such record
 * for the whole process. current() and setCurrent() share it under a single mutex, so threads may
 * call either.
 */
#include "masterdata/journal_context.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString systemUser()
{
    // Password entry first, then USER, then the bare user ID.
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QString::number(getuid()) : env;
}

QMutex &contextMutex()
{
    static QMutex m;
    return m;
}

JournalContext &stored()
{
    static JournalContext c = JournalContext::fromSystem({}, {});
    return c;
}

} // namespace

JournalContext JournalContext::fromSystem(const QString &user, const QString &source)
{
    JournalContext c;
    c.user = user;
    c.osUser = systemUser();
    c.host = QSysInfo::machineHostName();
    c.source = source;
    return c;
}

JournalContext JournalContext::current()
{
    QMutexLocker lock(&contextMutex());
    // The copy is made before the lock is released, so callers hold no reference into the shared
    // object.
    return stored();
}

void JournalContext::setCurrent(const JournalContext &context)
{
    QMutexLocker lock(&contextMutex());
    stored() = context;
}
