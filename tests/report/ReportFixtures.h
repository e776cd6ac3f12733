#pragma once
#include "ComponentFactory.h"
#include "Document.h"
#include "LayoutEngine.h"
#include "MemoryPipeline.h"
#include "ReportModel.h"
#include <memory>

namespace tcecv::report::test {

/// Body height of the standard layout: 279.4 - 2 × 10 (margins) - 24.4 (header) - 5 (footer).
constexpr double kBody = 230.0;
constexpr double kRow = 5.0; ///< detail height: 46 rows fill a page

/// Pipeline "dados" with fields GRUPO, SUB, NOME, VALOR, MEMO; each row given as (grupo, sub, nome, valor).
std::unique_ptr<MemoryPipeline> rows(const QList<QVariantList>& values);

/// Portrait Letter: header "RELATORIO" + page number, detail NOME/VALOR, summary "TOTAL GERAL" + TOTAL,
/// footer rule.
ReportLayout standardLayout();

/// Group on GRUPO with header "GRUPO <value>" and footer "TOTAL <GRUPO>" + SUBTOTAL sum.
Group groupOn(const QString& name, const QString& field, double headerH = kRow, double footerH = kRow);

Document layOut(const ReportLayout& layout, QList<Pipeline*> pipelines, const ReportHooks& hooks = {});

/// Texts of every page, pages separated by "|".
QStringList allTexts(const Document& doc);

/// Page (0-based) holding the first text equal to `text`, -1 when absent.
int pageOf(const Document& doc, const QString& text);

} // namespace tcecv::report::test
