/*
 * Holds the fixed table of bitmap resources that the setup pages draw. Each entry pairs an id with
 * a logical size, the SVG layers stacked bottom first, and the placeholder values those layers
 * need. Helper builders fill in the common shapes (buttons, window buttons, pages and icon
 * buttons) from shared colours and looks. The table is built once on the first lookup and lives
 * until the program exits.
 */
#include "BitmapTable.h"

#include <algorithm>

namespace setup {

namespace {

// The colours the art is drawn over where a control sits on a page or panel.
const QByteArray headerBand = "#141B25";
const QByteArray footerBand = "#171E29";
const QByteArray contentArea = "#171F2A";
const QByteArray panel = "#222C39";

// The outline of button.svg; the template draws it along the inset rectangle.
constexpr qreal buttonOutlineWidth = 1.5;

struct ButtonLook
{
    QByteArray fill;
    QByteArray outline;
};

const ButtonLook primaryNormal{"#D9A600", "#D9A600"};
const ButtonLook primaryPressed{"#B38900", "#B38900"};
const ButtonLook secondaryPressed{"#0C1117", "#B38900"};
const ButtonLook disabled{"#3A4350", "#4D5765"};
const ButtonLook plainBar{"#222C39", "#33404F"};

// The fill equals the backdrop, so the button shows only its outline.
ButtonLook secondaryNormal(const QByteArray& backdrop)
{
    return {backdrop, "#D9A600"};
}

BitmapResource button(unsigned int id, QSize size, const QByteArray& backdrop,
                      const ButtonLook& look)
{
    // The inset is half the outline width, so a stroke centred on the inset rectangle reaches the
    // bitmap edge exactly. For the 96 by 34 back button, INSET is 0.75, INSET_W is 94.5 and
    // INSET_H is 32.5.
    return {id,
            size,
            {"button"},
            {{"BACKDROP", backdrop},
             {"FILL", look.fill},
             {"OUTLINE", look.outline},
             {"OUTLINE_WIDTH", QByteArray::number(buttonOutlineWidth)},
             {"INSET", QByteArray::number(buttonOutlineWidth / 2)},
             {"INSET_W", QByteArray::number(size.width() - buttonOutlineWidth)},
             {"INSET_H", QByteArray::number(size.height() - buttonOutlineWidth)}}};
}

// The exit and minimise buttons of the title band: a glyph on a disc.
BitmapResource windowButton(unsigned int id, QSize size, const char* glyph, bool pressed)
{
    // The pressed state uses a darker disc and a grey glyph. The glyph layer is listed after the
    // disc so that it is drawn over it.
    return {id,
            size,
            {"window-disc", glyph},
            {{"BACKDROP", headerBand},
             {"DISC", pressed ? "#0A0E13" : "#26303D"},
             {"GLYPH", pressed ? "#9AA5B1" : "#FFFFFF"}}};
}

BitmapResource page(unsigned int id, QSize size, std::vector<const char*> scene)
{
    // The page background goes first so the scene layers draw over it. An empty scene, as for
    // 10027, gives a plain page.
    scene.insert(scene.begin(), "page");
    return {id, size, std::move(scene), {}};
}

BitmapResource listHeaderEdge(unsigned int id, const char* edgeX)
{
    // EDGE_X is substituted into the SVG as text, so it is given as a string such as "0.5" or
    // "1.5".
    return {id, {2, 22}, {"list-header", "list-header-edge"}, {{"EDGE_X", edgeX}}};
}

BitmapResource iconButton(unsigned int id, const char* glyph)
{
    return {id, {50, 20}, {"icon-button", glyph}, {{"BACKDROP", contentArea}}};
}

std::vector<BitmapResource> makeTable()
{
    const QSize pageSize(720, 480);
    const QSize tallPageSize(720, 485);
    const QSize back(96, 34);
    const QSize wide(121, 35);
    const QSize small(88, 24);
    // Disabled buttons of one size share a single look, so 10060 and 10061 differ only in their
    // id.
    return {
        windowButton(167, {60, 37}, "glyph-close", false),
        windowButton(10031, {60, 37}, "glyph-close", true),
        windowButton(10073, {37, 37}, "glyph-minimise", false),
        windowButton(10074, {37, 37}, "glyph-minimise", true),

        button(10040, back, footerBand, secondaryNormal(footerBand)),
        button(10060, back, footerBand, disabled),
        button(10039, back, footerBand, secondaryPressed),
        button(10042, back, footerBand, primaryNormal),
        button(10061, back, footerBand, disabled),
        button(10041, back, footerBand, primaryPressed),
        button(10050, wide, contentArea, primaryNormal),
        button(10063, wide, contentArea, disabled),
        button(10051, wide, contentArea, primaryPressed),
        button(10052, small, panel, secondaryNormal(panel)),
        button(10062, small, panel, disabled),
        button(10053, small, panel, secondaryPressed),
        button(10029, {129, 33}, contentArea, plainBar),

        {10018, {100, 22}, {"link-button"}, {{"BACKDROP", contentArea}}},
        iconButton(10087, "glyph-add"),
        iconButton(10088, "glyph-remove"),
        iconButton(10089, "glyph-clear"),

        page(10021, pageSize, {"scene-welcome"}),
        page(10023, pageSize, {"scene-pc-cable"}),
        page(10024, tallPageSize, {"camera-side", "scene-camera-cable"}),
        page(10025, tallPageSize, {"camera-side", "scene-power"}),
        page(10027, pageSize, {}),
        page(10043, pageSize, {"scene-success"}),
        page(10071, pageSize, {"scene-internet"}),

        {10072, {400, 234}, {"panel"}, {}},
        {10085, {250, 65}, {"panel"}, {}},

        listHeaderEdge(10056, "0.5"),
        {10057, {1, 22}, {"list-header"}, {}},
        listHeaderEdge(10059, "1.5"),

        {10069, {18, 18}, {"mark-valid"}, {{"BACKDROP", contentArea}}},
        {10068, {18, 18}, {"mark-invalid"}, {{"BACKDROP", contentArea}}},

        {30994, {12, 10}, {"arrow-down"}, {{"BACKDROP", panel}}},
        {30996, {33, 11}, {"arrow-right"}, {{"BACKDROP", panel}}},
    };
}

} // namespace

const BitmapResource* findBitmapResource(unsigned int id)
{
    static const std::vector<BitmapResource> table = makeTable();
    // A linear search over the table; an id not in the table gives nullptr. The returned pointer
    // refers into the static table and so stays valid for the life of the program.
    const auto found = std::ranges::find_if(
        table, [id](const BitmapResource& resource) { return resource.id == id; });
    return found == table.end() ? nullptr : &*found;
}

} // namespace setup
