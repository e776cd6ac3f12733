/*
 * Gives the condition that leaves out reserve commitments (TPEM 'RD') and the rows whose PKEMPA
 * points at one, or a blank when they enter.
 */
#include "ReserveFragment.h"

namespace tcecv::frame {

QString reserveFragment(bool reserveEnters, ReserveForm form)
{
    if (reserveEnters)
        return QStringLiteral(" ");
    // Qualified prefixes the columns with DESPES. for joined statements.
    if (form == ReserveForm::Qualified)
        return QStringLiteral(
            " AND NOT DESPES.TPEM='RD' AND  DESPES.PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') ");
    return QStringLiteral(" AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') ");
}

} // namespace tcecv::frame
