/*
 * Posts two balanced journal entries for the securities, a purchase in March and a partial
 * write-off in December. Each entry has one debit and one credit of the same amount. The generator
 * is taken by value, so these draws do not advance the caller's generator.
 */
#include "SecuritiesDemo.h"

namespace tcecv::demo {

void writeSecuritiesMovement(Journal &journal, Random random, int year, int scale)
{
    // The day is 1 to 28, so the date is valid in March of any year.
    const QDate march(year, 3, 1 + int(random.below(28)));
    // The amount is whole reais times 100, in cents, and grows with the scale; for example 5000
    // reais at scale 2 is 1,000,000 cents.
    const qint64 bonds = random.between(2000, 9000) * 100 * scale;
    const QString bought = QStringLiteral("(IEO) Aplicação do fundo de previdência em títulos públicos");
    journal.begin(march, 20, QStringLiteral("476"), {QStringLiteral("008"), QStringLiteral("801")});
    journal.debit(QStringLiteral("333102"), bonds, bought);
    journal.credit(QStringLiteral("441201"), bonds, bought);
    journal.post();

    // Less than the shares' opening balance, so the security stays in the assets.
    const QDate december(year, 12, 1 + int(random.below(20)));
    const qint64 sold = random.between(500, 2000) * 100 * scale;
    const QString writtenOff = QStringLiteral("(IEO) Baixa de ações da companhia de saneamento alienadas");
    journal.begin(december, 20, QStringLiteral("477"), {QStringLiteral("001"), QStringLiteral("000")});
    journal.debit(QStringLiteral("442201"), sold, writtenOff);
    journal.credit(QStringLiteral("333101"), sold, writtenOff);
    journal.post();
}

} // namespace tcecv::demo
