/*
 * Describes the properties and events of the control classes by name, so that they can be read,
 * set and written without compiled knowledge of each class. The enum tables and the cursor map
 * translate between values and their text names. Registration hands those tables to a chain of
 * Publish calls, which tie each property name to a getter, a setter and, for many, a default. A
 * class names its ancestor as a string and builds on what the ancestor declared, either keeping it
 * or republishing it with another default. Registration starts during static initialization, and
 * the tables are built on first use, so the order in which source files are initialized does not
 * matter.
 */
#include "zuvovez/host/controls/ControlProperties.h"

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/graphics/GraphicsProperties.h"

namespace zuvovez {

// The names carry no values, so position alone ties a name to its enumerator: alTop stands at
// position 1, counting from 0. A change to the enum's order needs the same change here, or text
// will map to the wrong alignment. The other enum tables below follow the same rule.
const TEnumInfo& AlignInfo() {
  static const TEnumInfo info("TAlign",
                              {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
  return info;
}
const TEnumInfo& AlignmentInfo() {
  static const TEnumInfo info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return info;
}
// Names the elements of a set, not the set itself. Anchors uses it for its members and gives its
// own type name, TAnchors, separately.
const TEnumInfo& AnchorKindInfo() {
  static const TEnumInfo info("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
  return info;
}
const TEnumInfo& BiDiModeInfo() {
  static const TEnumInfo info(
      "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
  return info;
}
const TEnumInfo& DragKindInfo() {
  static const TEnumInfo info("TDragKind", {"dkDrag", "dkDock"});
  return info;
}
const TEnumInfo& DragModeInfo() {
  static const TEnumInfo info("TDragMode", {"dmManual", "dmAutomatic"});
  return info;
}

const TEnumInfo& FormBorderStyleInfo() {
  static const TEnumInfo info(
      "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  return info;
}
// Element names for the BorderIcons set, used the way AnchorKindInfo serves Anchors.
const TEnumInfo& BorderIconInfo() {
  static const TEnumInfo info("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize"});
  return info;
}
const TEnumInfo& PositionInfo() {
  static const TEnumInfo info("TPosition",
                              {"poDesigned", "poScreenCenter", "poMainFormCenter", "poOwnerFormCenter"});
  return info;
}

// Cursor numbers are not consecutive positions, so a value-and-name table replaces the positional
// enum info. Both directions scan it from the top, which makes its order matter: the text crSize
// reads as -22, and -22 is found first at crSizeAll, so it is written back as crSizeAll. Swapping
// those two entries would change what gets written.
std::shared_ptr<const TIdentMap> CursorIdents() {
  struct TCursorName {
    TCursor value;
    const char* name;
  };
  // crSize and crSizeAll share -22; the first name is the one written.
  static const TCursorName kNames[] = {{crDefault, "crDefault"},     {crNone, "crNone"},
                                       {crArrow, "crArrow"},         {crCross, "crCross"},
                                       {crIBeam, "crIBeam"},         {crSizeAll, "crSizeAll"},
                                       {crSize, "crSize"},           {crSizeNESW, "crSizeNESW"},
                                       {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
                                       {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
                                       {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
                                       {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},
                                       {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
                                       {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
                                       {crAppStart, "crAppStart"},   {crHelp, "crHelp"},
                                       {crHandPoint, "crHandPoint"}};
  // One map is built on the first call and shared by Cursor and DragCursor. The lambdas can use
  // kNames without capturing it because it is static, and for the same reason it is still there
  // when they run after this function has returned.
  static const auto map =
      std::make_shared<const TIdentMap>(TIdentMap{[](std::int64_t v) -> std::optional<std::string> {
                                                    for (const auto& n : kNames)
                                                      if (n.value == v) return std::string(n.name);
                                                    // An empty result tells a number without a name
                                                    // apart from a named one.
                                                    return std::nullopt;
                                                  },
                                                  [](std::string_view s) -> std::optional<std::int64_t> {
                                                    // Duplicates do no harm in this direction: crSize
                                                    // and crSizeAll each match their own entry and give
                                                    // the same number.
                                                    for (const auto& n : kNames)
                                                      if (SameText(n.name, s)) return n.value;
                                                    return std::nullopt;
                                                  }});
  return map;
}

// The initializer of the static runs the whole registration once; later calls find it set and
// return, so any code that needs the properties early may call this. Nothing called from inside
// the lambda may call this function again, since re-entering the initialization of a static is
// undefined.
void RegisterControlProperties() {
  static const bool done = [] {
    // Goes first because the classes below publish fonts and colours, whose types belong to the
    // graphics side.
    RegisterGraphicsProperties();
    // The zeros match no particular control: they are the defaults of the limits held by the
    // object behind TControl's Constraints property.
    Publish<TSizeConstraints>("TSizeConstraints", "TPersistent")
        .Int("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Int("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Int("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Int("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);

    using C = TControl;
    // Modifiers such as NoDefault, Stored and TypeName follow the property they qualify, so a new
    // property must not be put between them. The defaults repeat the initial values of TControl's
    // fields, for example clWindow and crDrag, and have to change with them. Stored keeps Color,
    // Font, BiDiMode and ShowHint out while they follow the parent; setting a colour read back
    // would end that following. Caption and Text share one string, so a descendant picks the name
    // it publishes. Setters that are virtual, such as SetVisible, still reach a descendant's
    // override through these pointers.
    Publish<C>("TControl", "TComponent")
        .Int("Left", &C::Left, &C::SetLeft, 0)
        .NoDefault()
        .Int("Top", &C::Top, &C::SetTop, 0)
        .NoDefault()
        .Int("Width", &C::Width, &C::SetWidth, 0)
        .NoDefault()
        .Int("Height", &C::Height, &C::SetHeight, 0)
        .NoDefault()
        .Int("Cursor", &C::Cursor, &C::SetCursor, crDefault)
        .Idents(CursorIdents())
        .TypeName("TCursor")
        .String("Hint", &C::Hint, &C::SetHint)
        // Available for descendants to republish.
        .Unpublished()
        .Enum("Align", &C::Align, &C::SetAlign, alNone, AlignInfo())
        .Set("Anchors", &C::Anchors, &C::SetAnchors, TAnchors{akLeft, akTop}, AnchorKindInfo())
        .TypeName("TAnchors")
        .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize, false)
        .Enum("BiDiMode", &C::BiDiMode, &C::SetBiDiMode, bdLeftToRight, BiDiModeInfo())
        .Stored([](const C& c) { return !c.ParentBiDiMode(); })
        .String("Caption", &C::Caption, &C::SetCaption)
        .Color("Color", &C::Color, &C::SetColor, clWindow)
        .Stored([](const C& c) { return !c.ParentColor(); })
        .Object("Constraints", &C::Constraints, &C::SetConstraints)
        .Int("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag)
        .Idents(CursorIdents())
        .TypeName("TCursor")
        .Enum("DragKind", &C::DragKind, &C::SetDragKind, dkDrag, DragKindInfo())
        .Enum("DragMode", &C::DragMode, &C::SetDragMode, dmManual, DragModeInfo())
        .Bool("Enabled", &C::Enabled, &C::SetEnabled, true)
        .Object("Font", &C::Font, &C::SetFont)
        .Stored([](const C& c) { return !c.ParentFont(); })
        .Bool("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true)
        .Bool("ParentColor", &C::ParentColor, &C::SetParentColor, true)
        .Bool("ParentFont", &C::ParentFont, &C::SetParentFont, true)
        .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true)
        .Component("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)
        .Bool("ShowHint", &C::ShowHint, &C::SetShowHint, false)
        .Stored([](const C& c) { return !c.ParentShowHint(); })
        .String("Text", &C::Text, &C::SetText)
        .Bool("Visible", &C::Visible, &C::SetVisible, true)
        .Int("ClientWidth", &C::ClientWidth, &C::SetClientWidth, 0)
        .NoDefault()
        .Int("ClientHeight", &C::ClientHeight, &C::SetClientHeight, 0)
        .NoDefault()
        .Event("OnCanResize", &C::OnCanResize, "TCanResizeEvent")
        .Event("OnClick", &C::OnClick)
        .Event("OnConstrainedResize", &C::OnConstrainedResize, "TConstrainedResizeEvent")
        .Event("OnContextPopup", &C::OnContextPopup, "TContextPopupEvent")
        .Event("OnDblClick", &C::OnDblClick)
        .Event("OnDragDrop", &C::OnDragDrop, "TDragDropEvent")
        .Event("OnDragOver", &C::OnDragOver, "TDragOverEvent")
        .Event("OnEndDock", &C::OnEndDock, "TEndDragEvent")
        .Event("OnEndDrag", &C::OnEndDrag, "TEndDragEvent")
        .Event("OnMouseDown", &C::OnMouseDown, "TMouseEvent")
        .Event("OnMouseEnter", &C::OnMouseEnter)
        .Event("OnMouseLeave", &C::OnMouseLeave)
        .Event("OnMouseMove", &C::OnMouseMove, "TMouseMoveEvent")
        .Event("OnMouseUp", &C::OnMouseUp, "TMouseEvent")
        .Event("OnMouseWheel", &C::OnMouseWheel, "TMouseWheelEvent")
        .Event("OnMouseWheelDown", &C::OnMouseWheelDown, "TMouseWheelUpDownEvent")
        .Event("OnMouseWheelUp", &C::OnMouseWheelUp, "TMouseWheelUpDownEvent")
        .Event("OnResize", &C::OnResize)
        .Event("OnStartDock", &C::OnStartDock, "TStartDockEvent")
        .Event("OnStartDrag", &C::OnStartDrag, "TStartDragEvent");

    using W = TWinControl;
    // Everything here comes after Unpublished, so a windowed control offers these only once a
    // descendant republishes them, as TForm does with OnKeyDown.
    Publish<W>("TWinControl", "TControl")
        .Unpublished()
        .Int("TabOrder", &W::TabOrder, &W::SetTabOrder, -1)
        .TypeName("TTabOrder")
        .Bool("TabStop", &W::TabStop, &W::SetTabStop, false)
        .Bool("DockSite", &W::DockSite, &W::SetDockSite, false)
        .Bool("UseDockManager", &W::UseDockManager, &W::SetUseDockManager, false)
        .Event("OnEnter", &W::OnEnter)
        .Event("OnExit", &W::OnExit)
        .Event("OnKeyDown", &W::OnKeyDown, "TKeyEvent")
        .Event("OnKeyPress", &W::OnKeyPress, "TKeyPressEvent")
        .Event("OnKeyUp", &W::OnKeyUp, "TKeyEvent")
        .Event("OnDockDrop", &W::OnDockDrop, "TDockDropEvent")
        .Event("OnDockOver", &W::OnDockOver, "TDockOverEvent")
        .Event("OnGetSiteInfo", &W::OnGetSiteInfo, "TGetSiteInfoEvent")
        .Event("OnUnDock", &W::OnUnDock, "TUnDockEvent");
    // These two add no properties of their own. They are registered so that the chain of ancestor
    // names has no gap: TForm names TCustomControl, which names TWinControl.
    Publish<TGraphicControl>("TGraphicControl", "TControl");
    Publish<TCustomControl>("TCustomControl", "TWinControl");

    // A form has no parent: its colour and font are its own. It starts
    // hidden, so Visible defaults to False.
    using F = TForm;
    // The first part declares what belongs to forms alone; Republish then picks inherited names
    // out of the unpublished ones. A plain name keeps the inherited default, while a pair replaces
    // it: Color goes from clWindow to clBtnFace, and ParentFont and Visible from true to false.
    // Names must match those declared for TControl or TWinControl above.
    Publish<F>("TForm", "TCustomControl")
        .Component("ActiveControl", &F::ActiveControl, &F::SetActiveControl)
        .Set("BorderIcons", &F::BorderIcons, &F::SetBorderIcons,
             TBorderIcons{biSystemMenu, biMinimize, biMaximize}, BorderIconInfo())
        .TypeName("TBorderIcons")
        .Enum("BorderStyle", &F::BorderStyle, &F::SetBorderStyle, TFormBorderStyle::bsSizeable,
              FormBorderStyleInfo())
        .Bool("KeyPreview", &F::KeyPreview, &F::SetKeyPreview, false)
        .Enum("Position", &F::Position, &F::SetPosition, poDesigned, PositionInfo())
        .Event("OnActivate", &F::OnActivate)
        .Event("OnClose", &F::OnClose, "TCloseEvent")
        .Event("OnCloseQuery", &F::OnCloseQuery, "TCloseQueryEvent")
        .Event("OnCreate", &F::OnCreate)
        .Event("OnDeactivate", &F::OnDeactivate)
        .Event("OnDestroy", &F::OnDestroy)
        .Event("OnHide", &F::OnHide)
        .Event("OnPaint", &F::OnPaint)
        .Event("OnShow", &F::OnShow)
        .Republish({"Align",
                    "Anchors",
                    "BiDiMode",
                    "Caption",
                    "ClientHeight",
                    "ClientWidth",
                    {"Color", clBtnFace},
                    "Constraints",
                    "Enabled",
                    "Font",
                    {"ParentFont", false},
                    "ParentBiDiMode",
                    "PopupMenu",
                    "ShowHint",
                    {"Visible", false},
                    "OnClick",
                    "OnDblClick",
                    "OnDragDrop",
                    "OnDragOver",
                    "OnKeyDown",
                    "OnKeyPress",
                    "OnKeyUp",
                    "OnMouseDown",
                    "OnMouseMove",
                    "OnMouseUp",
                    "OnMouseWheel",
                    "OnMouseWheelDown",
                    "OnMouseWheelUp",
                    "OnResize"});

    // Descends from TComponent, not TControl, so it gets no position, size or other control
    // properties.
    Publish<TTimer>("TTimer", "TComponent")
        .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", &TTimer::OnTimer);
    // AutoPopup decides whether TControl::ShowPopupMenu opens the menu: when it is false, that
    // method returns false without showing anything.
    Publish<TPopupMenu>("TPopupMenu", "TComponent")
        .Bool("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
        .Event("OnPopup", &TPopupMenu::OnPopup);
    return true;
  }();
  (void)done;
}

namespace {
// Triggers the registration when this source file's statics are initialized. The function returns
// nothing, so the comma expression supplies the true that the constant needs. If another file's
// initializer has already called the function, this call does nothing more.
const bool kRegistered = (RegisterControlProperties(), true);
}  // namespace

}  // namespace zuvovez
