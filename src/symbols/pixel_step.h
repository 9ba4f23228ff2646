#pragma once
// The Symbol Editor's undo step: one working image before and after an edit.

#include "editor/symbol_pixels.h"
#include "symbols/symbol_editor.h"

#include <QUndoCommand>

namespace cb
{

// One painting step: the picture before and after it. Steps of one text
// placement merge into one.
class PixelStep : public QUndoCommand
{
  public:
    PixelStep(TSymbolEditor* ed, int zoom, RgbImage before, RgbImage after, const QString& text, int mergeId,
              QUndoCommand* parent = nullptr)
        : QUndoCommand(text, parent), ed_(ed), zoom_(zoom), before_(std::move(before)),
          after_(std::move(after)), id_(mergeId)
    {
    }
    void undo() override { ed_->ShowImage(zoom_, before_); }
    void redo() override
    {
        if (first_) { // the picture already shows it
            first_ = false;
            return;
        }
        ed_->ShowImage(zoom_, after_);
    }
    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* o = static_cast<const PixelStep*>(other);
        after_ = o->after_;
        return true;
    }

  private:
    TSymbolEditor* ed_;
    int zoom_;
    RgbImage before_, after_;
    int id_;
    bool first_ = true;
};

} // namespace cb
