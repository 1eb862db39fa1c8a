// The property tables of the controls and graphics objects in form files:
// stored rules of Color and Font, whole fonts, references, cursor names, the
// form's own defaults, and a round trip of every registered host class.
#include <gtest/gtest.h>

#include <memory>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class TPropLamp : public TGraphicControl {
 public:
  explicit TPropLamp(TComponent* owner) : TGraphicControl(owner) {}
};

class ControlPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    UseHeadless();
    static const bool registered = [] {
      RegisterControlProperties();
      Publish<TPropLamp>("TPropLamp", "TGraphicControl")
          .Republish({"Align", "Anchors", "Color", "Font", "ParentColor", "ParentFont", "PopupMenu",
                      "DragCursor", "Visible", "BiDiMode", "ParentBiDiMode", "OnClick", "OnMouseDown"});
      return true;
    }();
    (void)registered;
  }
  void TearDown() override { ResetApplication(); }

  // The lines of the text that belong to the object named name.
  static std::string ObjectText(const std::string& text, const std::string& name) {
    auto start = text.find("object " + name + ":");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find("end\n", start) - start);
  }
};

TEST_F(ControlPropertiesTest, ColourAndFontAreStoredOnlyWhenTheyAreTheControlsOwn) {
  TForm form(nullptr);
  form.SetName("Form1");
  auto* lamp = new TPropLamp(&form);
  lamp->SetName("Lamp");
  lamp->SetParent(&form);
  lamp->SetBounds(1, 2, 30, 40);
  std::string text = ObjectText(WriteComponentText(&form), "Lamp");
  EXPECT_EQ(text, "object Lamp: TPropLamp\n    Left = 1\n    Top = 2\n    Width = 30\n    Height = 40\n  ");

  lamp->SetColor(clRed);
  lamp->Font()->SetName("Arial");
  text = ObjectText(WriteComponentText(&form), "Lamp");
  EXPECT_NE(text.find("Color = clRed"), std::string::npos) << text;
  EXPECT_NE(text.find("ParentColor = False"), std::string::npos) << text;
  // A font of its own is written whole, every attribute without a default.
  EXPECT_NE(
      text.find(
          "Font.Charset = 1\n    Font.Color = clWindowText\n    Font.Height = -11\n"
          "    Font.Name = 'Arial'\n    Font.Style = []\n    ParentColor = False\n    ParentFont = False"),
      std::string::npos)
      << text;

  lamp->SetParentColor(true);
  lamp->SetParentFont(true);
  text = ObjectText(WriteComponentText(&form), "Lamp");
  EXPECT_EQ(text.find("Color"), std::string::npos) << text;
  EXPECT_EQ(text.find("Font"), std::string::npos) << text;
}

TEST_F(ControlPropertiesTest, AFormRoundTripsWithReferencesCursorsAndEvents) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName("Form1");
  form->SetCaption("Round trip");
  form->SetBounds(10, 20, 300, 200);
  auto* menu = new TPopupMenu(form.get());
  menu->SetName("Menu1");
  menu->SetAutoPopup(false);
  auto* timer = new TTimer(form.get());
  timer->SetName("Timer1");
  timer->SetInterval(50);
  auto* lamp = new TPropLamp(form.get());
  lamp->SetName("Lamp");
  lamp->SetParent(form.get());
  lamp->SetBounds(5, 6, 20, 10);
  lamp->SetAlign(alBottom);  // changes the anchors too
  lamp->SetAnchors(TAnchors{akRight, akBottom});
  lamp->SetPopupMenu(menu);
  lamp->SetDragCursor(crHandPoint);
  lamp->SetEventHandlerName("OnMouseDown", "LampDown");

  std::string text = WriteComponentText(form.get());
  EXPECT_NE(text.find("Anchors = [akRight, akBottom]"), std::string::npos) << text;
  EXPECT_NE(text.find("DragCursor = crHandPoint"), std::string::npos) << text;
  EXPECT_NE(text.find("PopupMenu = Menu1"), std::string::npos) << text;
  EXPECT_NE(text.find("OnMouseDown = LampDown"), std::string::npos) << text;
  EXPECT_NE(text.find("Interval = 50"), std::string::npos) << text;
  // The form's own defaults: hidden, clBtnFace, its own font.
  EXPECT_EQ(text.find("Visible"), std::string::npos) << text;
  EXPECT_EQ(text.find("  Color ="), std::string::npos) << text;

  int downs = 0;
  TEventHandlers handlers;
  handlers.Add<TMouseEvent>("LampDown", [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; });
  TReaderOptions options;
  options.Handlers = &handlers;
  std::unique_ptr<TComponent> copy(ReadComponentText(text, nullptr, options));
  EXPECT_EQ(WriteComponentText(copy.get()), text);
  auto* lamp2 = dynamic_cast<TPropLamp*>(copy->FindComponent("Lamp"));
  ASSERT_NE(lamp2, nullptr);
  EXPECT_EQ(lamp2->Parent(), copy.get());
  EXPECT_EQ(lamp2->PopupMenu(), copy->FindComponent("Menu1"));
  ASSERT_TRUE(lamp2->OnMouseDown);
  lamp2->OnMouseDown(lamp2, mbLeft, {}, 0, 0);
  EXPECT_EQ(downs, 1);
  // The reference is a live one: the menu going away clears it.
  delete copy->FindComponent("Menu1");
  EXPECT_EQ(lamp2->PopupMenu(), nullptr);
}

// BiDiMode is stored only while ParentBiDiMode is off, so setting it must
// turn ParentBiDiMode off, as Color does ParentColor; before, a mode set in
// code was dropped on save.
TEST_F(ControlPropertiesTest, ABiDiModeOfItsOwnEndsFollowingTheParentAndIsSaved) {
  TForm form(nullptr);
  form.SetName("F");
  auto* lamp = new TPropLamp(&form);
  lamp->SetName("L");
  lamp->SetParent(&form);
  lamp->SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(lamp->ParentBiDiMode());
  std::unique_ptr<TComponent> copy(ReadComponentText(WriteComponentText(&form), nullptr));
  auto* again = dynamic_cast<TPropLamp*>(copy->FindComponent("L"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BiDiMode(), bdRightToLeft);
  EXPECT_FALSE(again->ParentBiDiMode());
  // Following the parent again takes the parent's mode.
  lamp->SetParentBiDiMode(true);
  EXPECT_EQ(lamp->BiDiMode(), form.BiDiMode());
}

// Form files that used to read without a word and then lose a component on
// the next save, or hold an ambiguous name, are refused with the place and
// the parent's class.
TEST_F(ControlPropertiesTest, NestingsAndNamesASaveCannotKeepAreRefused) {
  struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"object F: TForm\n  object L: TPropLamp\n    object M: TPropLamp\n    end\n  end\nend\n",
       "f.zfm:3:5: a TPropLamp cannot be placed inside a TPropLamp ('M')"},
      {"object F: TForm\n  object L: TPropLamp\n    object T: TTimer\n    end\n  end\nend\n",
       "f.zfm:3:5: a TTimer cannot be placed inside a TPropLamp ('T')"},
      {"object F: TForm\n  object f: TPropLamp\n  end\nend\n",
       "f.zfm:2:10: 'f' is the name of the TForm itself"},
      {"object F: TForm\n  ActiveControl = F\nend\n",
       "f.zfm:2:19: setting 'ActiveControl': A form cannot be its own active control"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      std::unique_ptr<TComponent> form(ReadComponentText(c.text, nullptr, TReaderOptions{"f.zfm"}));
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
    }
  }
  // A timer directly in the form is where it belongs.
  std::unique_ptr<TComponent> ok(ReadComponentText("object F: TForm\n  object T: TTimer\n  end\nend\n",
                                                   nullptr, TReaderOptions{"f.zfm"}));
  EXPECT_NE(ok->FindComponent("T"), nullptr);
}

TEST_F(ControlPropertiesTest, CursorsAndColoursReadByNameOrNumber) {
  std::unique_ptr<TComponent> form(ReadComponentText(R"(object F: TForm
  Cursor = crIBeam
  object L: TPropLamp
    Cursor = 5
    DragCursor = CRHANDPOINT
    Color = clBtnShadow
    Font.Color = $00102030
    Font.Size = 12
  end
end)",
                                                     nullptr));
  EXPECT_EQ(dynamic_cast<TForm*>(form.get())->Cursor(), crIBeam);
  auto* l = dynamic_cast<TPropLamp*>(form->FindComponent("L"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Cursor(), 5);
  EXPECT_EQ(l->DragCursor(), crHandPoint);
  EXPECT_EQ(l->Color(), clBtnShadow);
  EXPECT_EQ(l->Font()->Color(), 0x102030);
  EXPECT_EQ(l->Font()->Size(), 12);
  try {
    std::unique_ptr<TComponent> bad(
        ReadComponentText("object F: TForm\n  Cursor = crPointy\nend\n", nullptr, TReaderOptions{"f.zfm"}));
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "f.zfm:2:12: 'crPointy' is not a value of property 'Cursor'");
  }
}

TEST_F(ControlPropertiesTest, EveryRegisteredClassHasAResolvableTableAndRoundTrips) {
  for (const TClassInfo* cls : RegisteredClasses()) {
    ASSERT_NO_THROW(cls->Properties()) << cls->Name();
    if (!cls->IsComponentClass() || !cls->CanCreate()) continue;
    std::unique_ptr<TComponent> c(cls->Create(nullptr));
    c->SetName("Root");
    std::string text = WriteComponentText(c.get());
    std::unique_ptr<TComponent> copy(ReadComponentText(text, nullptr));
    EXPECT_EQ(WriteComponentText(copy.get()), text) << cls->Name();
  }
}

}  // namespace
}  // namespace zuvovez
