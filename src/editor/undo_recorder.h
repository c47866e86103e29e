#pragma once
// The one call a command makes before it changes a page: RecordUndo. Commands, drags and tools
// know only this interface; who keeps the history behind it (the page editor, a test) does not
// matter to them.
#include <functional>

namespace velto {

class TPage;
class TUndoHistory;

class TUndoRecorder {
public:
    virtual ~TUndoRecorder() = default;
    // Takes one undo step of the page as it is now, or of the state kept by SaveBeforeState when
    // a tool kept one (that state is then used up).
    virtual void RecordUndo() = 0;
    // Keeps the page as it is now: a tool that builds an element over several mouse events calls
    // this when it starts, and RecordUndo when the element is finished.
    virtual void SaveBeforeState() = 0;
    // Forgets the kept state (a creation was cancelled, a drag had no effect).
    virtual void ClearBeforeState() = 0;
};

// The recorder of one page and its history. The document's component page-number switch goes
// into every step; componentPageNumbers supplies it (false when empty).
class TPageUndoRecorder : public TUndoRecorder {
public:
    TPageUndoRecorder(TUndoHistory& history, TPage& page,
                      std::function<bool()> componentPageNumbers = {});

    void RecordUndo() override;
    void SaveBeforeState() override;
    void ClearBeforeState() override;

private:
    bool componentPageNumbers() const { return componentPageNumbers_ && componentPageNumbers_(); }

    TUndoHistory& history_;
    TPage& page_;
    std::function<bool()> componentPageNumbers_;
};

// The recorder as a plain function, for operations that take their undo call as
// std::function<void()>. The recorder must outlive the function.
inline std::function<void()> RecordUndoFunction(TUndoRecorder& recorder) {
    return [&recorder] { recorder.RecordUndo(); };
}

// A recorder that calls a function for RecordUndo and ignores the kept state (for commands that
// are driven without a page editor, and for tests).
class TFunctionUndoRecorder : public TUndoRecorder {
public:
    explicit TFunctionUndoRecorder(std::function<void()> record) : record_(std::move(record)) {}
    void RecordUndo() override {
        if (record_) record_();
    }
    void SaveBeforeState() override {}
    void ClearBeforeState() override {}

private:
    std::function<void()> record_;
};

} // namespace velto
