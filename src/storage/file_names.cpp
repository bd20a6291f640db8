/*
 * Recognises data file names with one strict parse that both predicates rest on, and builds them
 * by the matching format.
 */
#include "storage/file_names.h"

namespace karteko {

int groupNumberOf(QStringView name)
{
    if (name.size() != 12 || !name.startsWith(u"addr") || !name.endsWith(u".dat"))
        return -1;
    int number = 0;
    for (qsizetype i = 4; i < 8; ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

bool isDataFileName(QStringView name)
{
    return groupNumberOf(name) >= 0;
}

bool isUserGroupFileName(QStringView name)
{
    return groupNumberOf(name) >= 1;
}

QString userGroupFileName(int number)
{
    // Four digits is the least width: 7 gives addr0007.dat, while 10000 gives a name that
    // groupNumberOf rejects.
    return QStringLiteral("addr%1.dat").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace karteko
