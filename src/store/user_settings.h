#pragma once

#include <QString>
#include <QtGlobal>

// Per-user and workstation settings file shared with the calculation program.
struct UserSettings
{
};
