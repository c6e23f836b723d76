// Pictures of the skinned controls for review, at scale 1 and 2, in
// build/screenshots/skin/: the progress bar and windows, the language strip and combo,
// and the camera list. widgets-*.png use the Setup library when it loads beside the
// programs; widgets-*-plain.png always show the look without it.
#include "app/models/CameraListModel.h"
#include "app/startup/ResourceLibrary.h"
#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "ui/BusyRing.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"
#include "ui/CODrawCombo.h"
#include "ui/CPictureEx.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTextProgressCtrl.h"
#include "ui/CTextProgressPage.h"
#include "ui/LanguageStrip.h"
#include "ui/MarqueeStrip.h"
#include "ui/SkinResources.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace {

// Draws one gallery picture at the painter's scale.
using Scene = std::function<void(QPainter&, const ui::SkinResources&)>;

const QColor kCaption(0xB7, 0xC1, 0xCC);

// The gradient is sized in logical units; the painter's device pixel ratio doubles it at scale 2,
// so both pictures look the same.
void drawBackdrop(QPainter& painter, QSize size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0x12, 0x18, 0x21));
    gradient.setColorAt(1, QColor(0x1C, 0x25, 0x32));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

void drawCaption(QPainter& painter, QPoint at, const QString& text)
{
    QFont font(QStringLiteral("Arial"));
    // The pixel size is logical, so the caption is drawn 24 pixels high on the @2x picture.
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kCaption);
    painter.drawText(at, text);
}

void renderAt(QPainter& painter, QWidget& widget, QPoint at)
{
    // With DrawChildren only, the widget's window background is not filled by render, so any part
    // the widget does not paint shows the backdrop.
    widget.render(&painter, at, QRegion(), QWidget::DrawChildren);
}

discovery::CameraRecord camera(int number, const char* ip, const char* name, const char* model,
                               const char* firmware)
{
    // The last MAC byte is the camera number as two uppercase hex digits, so camera 7 ends in 07.
    return testing_support::CameraBuilder()
        .mac(QStringLiteral("00:1F:A4:3C:00:%1").arg(number, 2, 16, QLatin1Char('0')).toUpper())
        .model(model)
        .name(name)
        .firmware(firmware)
        .currentIp(ip)
        .foundBy(discovery::CameraRecord::kByMulticast);
}

// Waits until the waiting window shows its next frame (or the ring its next step).
void waitForNextPicture(const ui::CProgressBarPage& window)
{
    const ui::CPictureEx& frames = window.spinner();
    const ui::BusyRing* ring = window.busyRing();
    // The current frame and ring step are recorded before waiting, so the wait ends on the first
    // change of either one.
    const int frame = frames.currentFrame();
    const int step = ring != nullptr ? ring->step() : 0;
    // A still picture with no ring never changes, so waiting would only run into the 2 s limit and
    // fail the check.
    if (!frames.isAnimating() && ring == nullptr)
        return; // a still picture
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frames.currentFrame() != frame || (ring != nullptr && ring->step() != step); },
        2000));
}

void progressScene(QPainter& painter, const ui::SkinResources& skin)
{
    drawCaption(painter, QPoint(20, 26), QStringLiteral("Progress bar"));
    // 0, 25 and 100 show an empty, a quarter-full and a full bar.
    const int positions[] = {0, 25, 100};
    for (int i = 0; i < 3; ++i) {
        ui::CTextProgressCtrl bar;
        bar.resize(250, 18);
        bar.setPosition(positions[i]);
        bar.setShowText(true);
        renderAt(painter, bar, QPoint(20, 40 + i * 28));
    }
    drawCaption(painter, QPoint(310, 26), QStringLiteral("Progress window"));
    // The clock is fixed at 0, so the elapsed time in the picture always reads the same.
    ui::CTextProgressPage page(skin, nullptr, [] { return qint64(0); });
    page.setStatusText(QStringLiteral("Setting the IP address..."));
    page.show();
    // A marquee exists only in the look without the skin's strip; the wait until the highlight
    // passes 0.4 catches it part way across.
    if (page.marquee() != nullptr) { // caught mid-sweep
        const auto midSweep = [&page] { return page.marquee()->highlightPosition() > 0.4; };
        EXPECT_TRUE(QTest::qWaitFor(midSweep, 3000));
    }
    renderAt(painter, page, QPoint(310, 40));
    page.hide();

    drawCaption(painter, QPoint(20, 150), QStringLiteral("Waiting window, first frames"));
    QWidget owner;
    // The owner is never shown; the waiting window only needs a parent to sit over.
    ui::CProgressBarPage spinner(skin, &owner, [] { return qint64(0); });
    spinner.setStepText(QStringLiteral("Giving the camera 10.9.0.13..."));
    spinner.setWaiting(true);
    for (int frame = 0; frame < 3; ++frame) {
        // The three frames are placed 270 pixels apart, at x 20, 290 and 560.
        renderAt(painter, spinner, QPoint(20 + frame * 270, 164));
        waitForNextPicture(spinner);
    }
    spinner.setWaiting(false);
}

void comboScene(QPainter& painter, const ui::SkinResources&)
{
    const QList<QString> names{QStringLiteral("English"),  QStringLiteral("Deutsch"),
                               QStringLiteral("Español"),  QStringLiteral("Français"),
                               QStringLiteral("Italiano"), QStringLiteral("Nederlands"),
                               QStringLiteral("Polski"),   QStringLiteral("Português"),
                               QStringLiteral("Svenska"),  QStringLiteral("Türkçe")};
    // The strip is rendered at the painter's device pixel ratio, so the @2x picture gets a strip
    // with twice the pixels instead of a scaled-up one.
    const QPixmap strip = ui::renderLanguageStrip(names, painter.device()->devicePixelRatioF());
    drawCaption(painter, QPoint(20, 26), QStringLiteral("Language strip"));
    painter.drawPixmap(20, 40, strip);

    drawCaption(painter, QPoint(290, 26), QStringLiteral("Language list"));
    ui::CODrawCombo combo;
    combo.configure(strip, QSize(225, 16));
    for (int language = 0; language < int(names.size()); ++language)
        combo.addItem(language, names[language]);
    combo.setCurrentIndex(1);
    combo.resize(combo.sizeHint());
    renderAt(painter, combo, QPoint(290, 40));

    // The list is opened so its window can be drawn 2 pixels below the combo with row 3
    // highlighted, then closed again.
    combo.showPopup();
    QAbstractItemView* items = combo.view();
    items->setCurrentIndex(combo.model()->index(3, 0));
    items->setFocus();
    renderAt(painter, *items->window(), QPoint(290, 40 + combo.height() + 2));
    combo.hidePopup();
}

void listScene(QPainter& painter, const ui::SkinResources& skin)
{
    discovery::CameraList cameras;
    base::TextLookup texts;
    app::CameraListModel model(cameras, texts);
    // The handler is set before any camera is inserted, so every insert passes through model.apply
    // and reaches the list.
    cameras.setChangeHandler([&model](discovery::CameraList::Change change, const QString& mac) {
        model.apply(change, mac);
    });
    cameras.insertOrUpdate(camera(1, "10.9.0.10", "Lobby entrance", "TC-2000", "1.4.2"));
    // The last parts of the addresses have one, two and three digits, so the picture shows whether
    // the sort by IP address is numeric or textual.
    cameras.insertOrUpdate(camera(2, "10.9.0.2", "Front gate", "TC-2000", "1.4.2"));
    cameras.insertOrUpdate(camera(3, "10.9.0.33", "Loading bay north", "TD-3100", "2.0.7"));
    cameras.insertOrUpdate(camera(4, "10.9.0.4", "Parking level 2", "TC-2000", "1.3.9"));
    cameras.insertOrUpdate(camera(5, "10.9.1.1", "Server room", "TF-500", "3.1.0"));
    cameras.insertOrUpdate(camera(6, "10.9.0.21", "Reception", "TD-3100", "2.0.7"));
    cameras.insertOrUpdate(camera(7, "10.9.0.100", "Warehouse aisle 14", "TC-2000", "1.4.2"));
    cameras.insertOrUpdate(camera(8, "10.9.0.7", "Roof east", "TF-500", "3.0.4"));

    ui::CMyListCtrl list(skin, model);
    // The height allows a 2-pixel border, the header, one row for each of the 8 cameras, and 24
    // pixels more.
    list.resize(660, 2 + ui::CHeaderCtrlEx::kHeight + 8 * ui::CMyListCtrl::kRowHeight + 24);
    const int widths[] = {52, 150, 100, 140, 104};
    for (int column = 0; column < 5; ++column)
        list.setColumnWidth(column, widths[column]);
    list.header().setSort(app::CameraListModel::IpAddressColumn, Qt::AscendingOrder);
    // Row 2 is selected so the picture also shows a highlighted row.
    list.selectRow(2);
    list.show();
    drawCaption(painter, QPoint(20, 26), QStringLiteral("Camera list, sorted by IP address"));
    renderAt(painter, list, QPoint(20, 40));
}

class WidgetsGallery : public ::testing::Test
{
protected:
    // Saves the scene at scale 1 and 2 as name.png and name@2x.png.
    void save(const QString& name, QSize size, const Scene& scene, const ui::SkinResources& skin)
    {
        const QString folder = QStringLiteral(SCREENSHOT_DIR "/skin");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const int scale : {1, 2}) {
            // The pixmap has scale times the pixels but a matching device pixel ratio, so each
            // scene draws in the same logical coordinates at both scales.
            QPixmap picture(size * scale);
            picture.setDevicePixelRatio(scale);
            QPainter painter(&picture);
            drawBackdrop(painter, size);
            scene(painter, skin);
            // The painter is ended before saving, so the pixmap is no longer being painted on when
            // it is written.
            painter.end();
            // "@2x" is the file-name suffix Qt uses for double-density images.
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
            EXPECT_TRUE(
                picture.save(folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png")));
        }
    }

    // The pictures with the skin library when it loads, and always in the plain look.
    void saveBoth(const QString& name, QSize size, const Scene& scene)
    {
        // When binding the library does not return 1, the unsuffixed picture falls back to the
        // plain look, so both files are always written.
        if (m_library.bind(QStringLiteral(SKIN_LIBRARY_DIR)) == 1)
            save(name, size, scene, m_skin);
        else
            save(name, size, scene, m_plain);
        save(name + QStringLiteral("-plain"), size, scene, m_plain);
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    // Each SkinResources is declared just after the library it is built from, so that library
    // exists first; m_library is bound only inside saveBoth.
    app::ResourceLibrary m_library;
    ui::SkinResources m_skin{m_library};
    app::ResourceLibrary m_noLibrary;
    ui::SkinResources m_plain{m_noLibrary};
};

} // namespace

TEST_F(WidgetsGallery, Progress)
{
    saveBoth(QStringLiteral("widgets-progress"), QSize(840, 250), progressScene);
}

TEST_F(WidgetsGallery, Combo)
{
    saveBoth(QStringLiteral("widgets-combo"), QSize(560, 764), comboScene);
}

TEST_F(WidgetsGallery, List)
{
    saveBoth(QStringLiteral("widgets-list"), QSize(700, 300), listScene);
}
