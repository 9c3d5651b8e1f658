/*
 * Builds the paths of the configuration files by joining texts, without looking at the disk.
 */
#include "calcconfig/calc_config_files.h"

using namespace Qt::StringLiterals;

namespace CalcConfigFiles {

QString relativePath(int number)
{
    // Pads to two digits: 7 gives "\firmdata\ZUNTAR20_CFG_07.cfg".
    return u"\\firmdata\\ZUNTAR20_CFG_"_s + QString::number(number).rightJustified(2, u'0') +
           u".cfg"_s;
}

QString path(const QString &firmFolder, int number)
{
    // The relative part brings its own leading backslash, so firmFolder comes without a trailing
    // one.
    return firmFolder + relativePath(number);
}

QString folder(const QString &firmFolder)
{
    return firmFolder + u"\\firmdata"_s;
}

} // namespace CalcConfigFiles
