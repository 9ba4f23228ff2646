/*
 * Builds the two bars above the map. The game bar shows the battle name, status line, turn,
 * objectives and six capture flags from a StatusLine, with optional computer and weather lines.
 * The builder bar holds a title, an eliding battle name and a row of tool buttons built from one
 * table. Widgets are made once in the constructors and later only refilled, and the builder
 * buttons report their id through the clicked signal.
 */
#include "ui/top_bars.h"

#include "ui/game_text.h"
#include "ui/order_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace cb {

namespace {

// The stored int holds red in its low byte, then green, then blue; example 0x00FF8040 gives red
// 0x40, green 0x80 and blue 0xFF.
QColor StoredColor(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Colours of the sides are meant for a light background; lift dark ones so
// they read on the dark bar.
QColor Readable(QColor c)
{
    // lighter(170) multiplies the brightness by 1.7; a colour already at lightness 110 or above is
    // left as it is.
    if (c.lightness() < 110)
        c = c.lighter(170);
    return c;
}

QPixmap Picture(const QImage& img, int w, int h)
{
    if (img.isNull())
        return {};
    // Scaled without keeping the aspect, so every picture fills its label's fixed size exactly; a
    // null image gives an empty pixmap, which shows nothing.
    return QPixmap::fromImage(img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

GameBar::GameBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("pnlGame");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(10);
    hotIcon_ = new QLabel(this);
    hotIcon_->setObjectName("HotIcon");
    hotIcon_->setFixedSize(40, 40);
    row->addWidget(hotIcon_);
    battleName_ = new QLabel(this);
    battleName_->setObjectName("pnlGmeBtlNam");
    QFont big = battleName_->font();
    big.setBold(true);
    // One bold font, 1.25 times the default, is shared by the name, status, turn and objectives
    // labels.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    battleName_->setFont(big);
    computer_ = new QLabel(this);
    computer_->setObjectName("lblComputer");
    computer_->setAccessibleName("Computer");
    computer_->setToolTip(tr("The computer's army, skill and style in this game"));
    // Computer and weather start hidden; SetComputer and SetWeather show them only for non-empty
    // text.
    computer_->hide();
    weather_ = new QLabel(this);
    weather_->setObjectName("lblWeather");
    weather_->setAccessibleName("Weather");
    weather_->hide();
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(battleName_);
    names->addWidget(computer_);
    names->addWidget(weather_);
    row->addLayout(names);
    status_ = new QLabel(this);
    status_->setObjectName("lblGmeStatus");
    status_->setFont(big);
    // The status label takes stretch 1, so it absorbs spare width and the score box stays at the
    // right.
    row->addWidget(status_, 1);

    auto* box = new QWidget(this);
    box->setObjectName("pnlScore");
    auto* br = new QHBoxLayout(box);
    br->setContentsMargins(6, 0, 6, 0);
    br->setSpacing(3);
    turn_ = new QLabel(box);
    turn_->setObjectName("lblScrStatus");
    turn_->setFont(big);
    br->addWidget(turn_);
    br->addSpacing(8);
    // The objective points of both sides; hidden for a battle without objectives.
    objectives_ = new QLabel(box);
    objectives_->setObjectName("lblObjectives");
    objectives_->setFont(big);
    objectives_->setAccessibleName("Objectives");
    br->addWidget(objectives_);
    br->addSpacing(8);
    objectives_->hide();
    // Six flag slots, matching the six entries of captures.images that Show reads.
    for (int i = 0; i < 6; ++i) {
        flags_[i] = new QLabel(box);
        flags_[i]->setObjectName(QString("imgFlg%1").arg(i + 1));
        flags_[i]->setFixedSize(24, 32);
        br->addWidget(flags_[i]);
    }
    count_ = new QLabel(box);
    count_->setObjectName("exVcLbl");
    br->addWidget(count_);
    count_->hide();
    row->addWidget(box);
}

void GameBar::Show(const StatusLine& s, const SystemImages& img)
{
    battleName_->setText(GameText(s.battleName));
    status_->setText(GameText(s.text));
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, Readable(StoredColor(s.color)));
    status_->setPalette(pal);
    // Any icon name other than the two army files falls back to the draw icon.
    const QImage& icon = s.icon == "ca.bmp" ? img.side1Icon : s.icon == "gb.bmp" ? img.side2Icon : img.drawIcon;
    // The black 40x40 pixmap stays when the chosen picture is missing, so the icon slot never goes
    // blank.
    QPixmap pm(40, 40);
    pm.fill(Qt::black);
    if (!icon.isNull())
        pm = Picture(icon, 40, 40);
    hotIcon_->setPixmap(pm);
    turn_->setText(GameText(s.turnText));
    objectives_->setVisible(!s.objectives.empty());
    objectives_->setText(GameText(s.objectives));
    objectives_->setToolTip(GameText(s.objectivesTip));
    for (int i = 0; i < 6; ++i) {
        const CaptureImage c = s.captures.images[i];
        // Every value other than the three named flags shows the open slot picture.
        const QImage& pic = c == kSide1Flag ? img.side1Flag
                            : c == kSide2Flag ? img.side2Flag
                            : c == kClosedSlot ? img.closedSlot
                                               : img.openSlot;
        flags_[i]->setPixmap(Picture(pic, 24, 32));
        flags_[i]->show();
    }
    count_->setVisible(s.captures.showCount);
    count_->setText(GameText(s.captures.count));
}

void GameBar::SetComputer(const QString& text)
{
    computer_->setText(text);
    computer_->setVisible(!text.isEmpty());
}

void GameBar::SetWeather(const QString& text, const QString& tip)
{
    weather_->setText(text);
    weather_->setToolTip(tip);
    weather_->setVisible(!text.isEmpty());
}

// Hidden labels read back as empty, so these getters report what the player sees, not stale text.
QString GameBar::weatherText() const { return weather_->isHidden() ? QString() : weather_->text(); }

QString GameBar::computerText() const { return computer_->isHidden() ? QString() : computer_->text(); }

QString GameBar::statusText() const { return status_->text(); }
QString GameBar::turnText() const { return turn_->text(); }
QString GameBar::objectivesText() const { return objectives_->isHidden() ? QString() : objectives_->text(); }

namespace {

struct BuilderSpec {
    BuilderButton id;
    const char* objectName;
    const char* name; // the accessible name
    const char* hint; // the tooltip, in sentence case like every other
    OrderIcon icon;
};

// The table's order sets the buttons' left-to-right order, and each id also indexes buttons_, so
// each id should appear exactly once.
const BuilderSpec kBuilder[kBuilderButtons] = {
    {BuilderButton::Open, "SB_OpenBtl", "Open Battle", "Open a battle", OrderIcon::OpenBattle},
    {BuilderButton::Save, "SB_SaveBtl", "Save Battle", "Save the battle", OrderIcon::SaveBattle},
    {BuilderButton::SymbolEditor, "SB_SymEdit", "Symbol Editor", "Open the Symbol Editor", OrderIcon::SymbolEditor},
    {BuilderButton::Settings, "SB_EdtBtl", "Battle Settings", "Battle settings", OrderIcon::Settings},
    {BuilderButton::Terrain, "SB_Terrain", "Place Terrain", "Place terrain", OrderIcon::Terrain},
    {BuilderButton::Units, "sbUnits", "Add/Edit Units", "Add or edit units", OrderIcon::Units},
    {BuilderButton::Grid, "SB_Grid", "Map Grid", "Show or hide the map grid", OrderIcon::Grid},
    {BuilderButton::ClearMode, "SB_ClrMode", "Clear Current Editor Mode", "Clear the current editor mode",
     OrderIcon::ClearMode},
};

} // namespace

namespace {

// A label that gives way to the buttons beside it in a narrow window: its
// text is cut with "..." (the whole text in its tip) instead of being
// clipped mid-letter.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        // The smallest width is two M's and the ellipsis, so the layout can squeeze the label that
        // far and no further.
        return QSize(fontMetrics().horizontalAdvance(QStringLiteral("MM\u2026")), QLabel::minimumSizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        // elidedText cuts the text to the content width with a trailing ellipsis; the whole text
        // is drawn when it fits.
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

} // namespace

BuilderBar::BuilderBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("pnlBuilder");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    auto* title = new QLabel("Battle Builder", this);
    title->setObjectName("lblBuilderTitle");
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    title->setFont(big);
    // A fixed width keeps the title whole, so the elided name beside it is the one that shrinks.
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(title);
    battleName_ = new ElidedLabel(this);
    battleName_->setObjectName("lblBuilderBattle");
    battleName_->setFont(big);
    row->addWidget(battleName_, 1);
    for (const BuilderSpec& s : kBuilder) {
        auto* b = new QToolButton(this);
        b->setObjectName(s.objectName);
        b->setToolTip(s.hint);
        b->setAccessibleName(s.name);
        b->setIcon(MakeOrderIcon(s.icon));
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(44, 44);
        const BuilderButton id = s.id;
        // id is copied into the lambda, so each button emits its own value after the loop moves
        // on.
        connect(b, &QToolButton::clicked, this, [this, id] { emit clicked(id); });
        buttons_[static_cast<int>(s.id)] = b;
        row->addWidget(b);
    }
}

void BuilderBar::SetBattleName(const QString& name)
{
    battleName_->setText(name);
    // The tooltip repeats the full name, since the label may show it cut short.
    battleName_->setToolTip(name);
}

} // namespace cb
