#pragma once

namespace tcecv::report {

class Document;

/// Told of each page of a report's final pass as soon as the page is complete: its items no
/// longer change, and they stay at the same address until the document is destroyed or the
/// observer itself releases them.
class PageObserver {
public:
    virtual ~PageObserver() = default;
    /// `page` (0-based) of `doc` is complete; called on the layout's thread, pages in order. An
    /// observer that owns the document's fate (a file export) may empty earlier pages' items.
    virtual void pageClosed(Document& doc, int page) = 0;
    /// The layout ended well; `doc` is the whole document.
    virtual void layoutFinished(Document& doc) { (void)doc; }
    /// The layout failed: the document is about to be destroyed, so stop reading it now.
    virtual void layoutAbandoned() {}
};

} // namespace tcecv::report
