#pragma once
#include "annex_frame/RestosPagos.h"

namespace tcecv::annexes {

/// The statements of the education restos lists paid in the month.
struct Ensino2005RestosPagos {
    /// Infant and fundamental education outside FUNDEF (types 'EI' and 'EF') paid from the
    /// accounts of `accountType` ('EA' own resources, 'ED' set aside), by payment date.
    static QString educationStatement(const QString &accountType);
    /// FUNDEF (types 'FM' and 'FO') paid from the accounts that meet `accountCondition`, e.g.
    /// "= 'FA'" or "<> 'FA'" on DESCON.TIPO; the teaching staff's share first.
    static QString fundefStatement(const QString &accountCondition);
};

} // namespace tcecv::annexes
