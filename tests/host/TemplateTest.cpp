/*
 * Tests how JSON template files become GameObject trees. Each test writes its templates into a
 * temporary asset folder, loads them through the Resources cache by extensionless path, then
 * checks both the resulting tree and the captured log. Broken input is judged on two counts: the
 * message must name the file and JSON path, and whatever part of the tree is still usable must
 * exist. Loaded templates are const and shared, so the layout checks run on an instantiated copy
 * under a canvas.
 */
#include "TemplateTestSupport.h"

#include "host/Log.h"
#include "host/Resources.h"
#include "host/scene/GameObject.h"
#include "host/scene/Layers.h"
#include "host/scene/RectTransform.h"
#include "host/scene/Scene.h"
#include "host/scene/TemplateLoader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace host;
using namespace testsupport;

namespace {

// Built afresh for each test, so files and captured lines don't carry over. The component types
// are registered before the test body runs, because an entry whose type is unknown loads as an
// error.
struct TemplateTest : ::testing::Test {
    TempAssets assets;
    LogCapture log;
    void SetUp() override { RegisterTestComponents(); }
    std::shared_ptr<const GameObject> Load(const std::string &path) {
        return Resources::Get().LoadTemplate(path);
    }
    // Loads a one-off template from text and returns it.
    std::shared_ptr<const GameObject> LoadText(const std::string &text,
                                               const std::string &path = "ui/Win_T") {
        // The file must be written before the load. A path that has already loaded comes back from
        // the cache, so a test that loads several texts gives each its own path.
        assets.Write(path + ".json", text);
        return Load(path);
    }
};

// The ```json blocks of docs/templates.md, each with the assets/ file named just before it.
std::vector<std::pair<std::string, std::string>> DocExamples() {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/docs/templates.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string doc = ss.str();
    std::vector<std::pair<std::string, std::string>> out;
    // Group 1 is the path without assets/ and .json, so `assets/ui/Win_Demo.json` gives
    // ui/Win_Demo, the form Load takes. Text after the name and blank lines before the fence are
    // allowed. [\s\S] crosses newlines where a dot would not, and the lazy *? stops at the first
    // closing fence instead of running into the next block.
    std::regex block("`assets/([^`]+)\\.json`[^\\n]*\\n+```json\\n([\\s\\S]*?)```");
    // The iterator refers to doc rather than copying it, so doc has to be a named string that
    // outlives the loop.
    for (std::sregex_iterator it(doc.begin(), doc.end(), block), end; it != end; ++it) {
        out.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    return out;
}

} // namespace

TEST_F(TemplateTest, DocumentedExampleLoadsWithEmbeddingAndOverrides) {
    auto examples = DocExamples();
    // An unreadable document yields no examples, so it fails here instead of passing with nothing
    // tested.
    ASSERT_EQ(examples.size(), 2u);
    // Both files are written before anything loads, so the order of the examples in the document
    // doesn't matter to the embedding.
    for (auto &[path, text] : examples) {
        assets.Write(path + ".json", text);
    }
    auto win = Load("ui/Win_Demo");
    ASSERT_NE(win, nullptr);
    // The streamed part is evaluated only when the check fails, which means there is a first line
    // for front() to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(win->Name(), "Win_Demo");
    EXPECT_EQ(win->Layer(), Layers::UI);
    EXPECT_NE(win->GetComponent<DemoWindow>(), nullptr);

    GameObject *ok = win->Find("BG/btnOk");
    GameObject *close = win->Find("BG/btnClose");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(ok->Find("Label")->GetComponent<TestText>()->text, "Collect");
    EXPECT_EQ(ok->Find("Label")->GetComponent<TestText>()->fontSize, 48); // kept from the embedded part
    EXPECT_EQ(close->Find("Label")->GetComponent<TestText>()->text, "OK");
    EXPECT_FLOAT_EQ(close->GetComponent<TestImage>()->color.r, 0x8C / 255.0f);
    EXPECT_EQ(close->GetComponent<TestImage>()->sprite, "Atlas/UI/button"); // only the colour was overridden
    EXPECT_FLOAT_EQ(ok->GetComponent<TestImage>()->color.g, 0xDA / 255.0f);
    // Counted by hand because GetComponent returns a single match and would not reveal a second
    // image added beside the embedded one.
    int images = 0;
    for (int i = 0; i < close->ComponentCount(); ++i) {
        images += dynamic_cast<TestImage *>(close->GetComponentAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(images, 1); // merged, not added

    // The UI layout resolves once a copy sits under a canvas.
    Scene scene;
    GameObject *canvas = scene.Create("Canvas", true);
    canvas->GetRectTransform()->SetSizeDelta({1080, 1920});
    // The cast only satisfies the Instantiate call; what follows looks at the copy, not the cached
    // template.
    auto tmpl = std::const_pointer_cast<GameObject>(win);
    GameObject *live = GameObject::Instantiate(*tmpl, canvas);
    RectTransform *rt = live->GetRectTransform();
    EXPECT_FLOAT_EQ(rt->Size().x, 1080);
    RectTransform *closeRt = live->Find("BG/btnClose")->GetRectTransform();
    EXPECT_FLOAT_EQ(closeRt->LocalPosition().x, 450 - 60);
    EXPECT_FLOAT_EQ(closeRt->LocalPosition().y, 600 - 60);
    EXPECT_FLOAT_EQ(live->Find("BG/btnOk/Label")->GetRectTransform()->Size().x, 320);
}

TEST_F(TemplateTest, TransformFieldsAndDefaults) {
    // Covers both forms of scale: the single number 2 becomes (2, 2, 2), while an array sets each
    // axis. The first child has no name, so it gets the default "GameObject".
    auto t = LoadText(R"({"name": "Model", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "children": [{"active": false, "scale": [1, 2, 3], "layer": 8}, {"name": "Named"}]})",
                      "Prefab/Floor/Floor_1");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(t->Name(), "Model");
    EXPECT_EQ(t->GetRectTransform(), nullptr);
    EXPECT_EQ(t->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t->GetTransform().LocalScale(), glm::vec3(2));
    GameObject *first = t->GetChild(0);
    EXPECT_EQ(first->Name(), "GameObject");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Layer(), Layers::EXTRA_COIN);
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t->GetChild(1)->Name(), "Named");
    // The cache hands back the same tree.
    EXPECT_EQ(Load("Prefab/Floor/Floor_1"), t);
}

TEST_F(TemplateTest, RectInheritsFromParentUnlessTurnedOff) {
    auto t = LoadText(R"({"rect": true, "children": [{"name": "a"}, {"name": "b", "rect": false}],
        "components": []})");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->Find("a")->GetRectTransform(), nullptr);
    EXPECT_EQ(t->Find("b")->GetRectTransform(), nullptr);
}

// Every error path: the message names the file and the JSON path; the rest is built.
TEST_F(TemplateTest, ErrorsNameFileAndJsonPath) {
    struct Case {
        const char *json;
        const char *message;   // a fragment of the error line
        const char *builtPath; // an object that must still exist ("" = the root)
        bool imageKept;        // whether the root keeps its Image
    } cases[] = {
        {R"({"components": [{"type": "Imagee"}]})",
         "ui/Win_T.json /components/0/type: unknown component type \"Imagee\"", "", false},
        {R"({"components": [{"type": "Window", "class": "NoWindow"}]})",
         "ui/Win_T.json /components/0/class: unknown script class \"NoWindow\" for type \"Window\"", "",
         false},
        {R"({"components": [{"type": "Image", "color": "green"}]})",
         "ui/Win_T.json /components/0/color: expected a colour", "", false},
        {R"({"components": [{"type": "Image", "colour": "#FFFFFF"}]})",
         "ui/Win_T.json /components/0/colour: unknown field", "", false},
        {R"({"components": [{"color": "#FFFFFF"}]})",
         "ui/Win_T.json /components/0: a component needs a \"type\"", "", false},
        {R"({"components": [{"type": "Image"}], "children": [{"name": "x", "prefab": "ui/Prefab/Nope"}]})",
         "ui/Win_T.json /children/0/prefab: missing template \"ui/Prefab/Nope\"", "x", true},
        {R"({"components": [{"type": "Image"}], "children": [{"name": "x", "components": [{"type": "Text", "fontSize": 1.5}]}]})",
         "ui/Win_T.json /children/0/components/0/fontSize: expected a whole number", "x", true},
        {R"({"components": [{"type": "Image"}], "position": [1, 2], "children": [{"name": "x"}]})",
         "ui/Win_T.json /position: expected [x, y, z]", "x", true},
        {R"({"components": [{"type": "Image"}], "bogus": 1})", "ui/Win_T.json /bogus: unknown field", "",
         true},
        {R"({"components": [{"type": "Image"}], "layer": "Nope"})",
         "ui/Win_T.json /layer: unknown layer \"Nope\"", "", true},
        {R"({"components": [{"type": "Image"}], "children": [3, {"name": "x"}]})",
         "ui/Win_T.json /children/0: expected an object", "x", true},
        {R"({"components": [{"type": "Image"}], "overrides": {"Missing/Child": {"active": false}}})",
         "ui/Win_T.json /overrides/Missing~1Child: no object at \"Missing/Child\"", "", true},
        {R"({"components": [{"type": "Transform"}]})", "/components/0/type: the transform is set by", "",
         false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a line from an earlier case could satisfy the current one.
        log.Clear();
        Resources::Get().Clear();
        std::string path = "ui/Win_T" + std::to_string(n++);
        auto t = LoadText(c.json, path);
        ASSERT_NE(t, nullptr);
        // The table is written for ui/Win_T.json, but each case loads its own numbered file. The
        // "bogus" case has index 8, so its message is expected to start with ui/Win_T8.json. The
        // last case names no file and passes through unchanged.
        std::string expected =
            std::regex_replace(std::string(c.message), std::regex("ui/Win_T\\.json"), path + ".json");
        EXPECT_TRUE(log.Contains(expected)) << (log.Lines().empty() ? "no log" : log.Lines().front().text);
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(t->Find(c.builtPath), nullptr);
        // A bad field costs the whole component: "color": "green" leaves the root without an
        // Image. A bad position, layer or child leaves the root's Image in place.
        EXPECT_EQ(t->GetComponent<TestImage>() != nullptr, c.imageKept);
    }
}

TEST_F(TemplateTest, BadJsonAndMissingFile) {
    EXPECT_EQ(LoadText("{\"name\": \"x\",, }"), nullptr);
    EXPECT_TRUE(log.Contains("ui/Win_T.json: bad JSON:"));
    // Columns count from 1: the brace is 1, "x" ends at 12, the first comma is 13 and the
    // unexpected second one is 14.
    EXPECT_TRUE(log.Contains("line 1, column 14"));
    log.Clear();
    EXPECT_EQ(LoadText("[1, 2]", "ui/Win_List"), nullptr);
    EXPECT_TRUE(log.Contains("ui/Win_List.json /: a template is a JSON object"));
    log.Clear();
    EXPECT_EQ(Load("ui/Win_Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty()); // the asking loader logs its own message
}

TEST_F(TemplateTest, SelfEmbeddingIsRefused) {
    // Loading A needs B, which asks for A again while A is still being built. The loop is cut
    // there, so B's child reports A as missing, yet the outer load of A still returns a tree.
    assets.Write("ui/Prefab/A.json", R"({"children": [{"prefab": "ui/Prefab/B"}]})");
    assets.Write("ui/Prefab/B.json", R"({"children": [{"prefab": "ui/Prefab/A"}]})");
    auto a = Load("ui/Prefab/A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log.Contains("template \"ui/Prefab/A\" embeds itself"));
    EXPECT_TRUE(log.Contains("ui/Prefab/B.json /children/0/prefab: missing template \"ui/Prefab/A\""));
}

TEST_F(TemplateTest, EmbeddedRootKeepsItsNameUnlessRenamed) {
    assets.Write("ui/Prefab/Part.json", R"({"components": [{"type": "Text", "text": "a"}]})");
    auto t =
        LoadText(R"({"children": [{"prefab": "ui/Prefab/Part"}, {"prefab": "ui/Prefab/Part", "name": "Two",
        "active": false, "components": [{"type": "Image"}]}]})");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Part.json sets no name, so the embedded root is named after the last segment of its path,
    // not "GameObject" as a plain nameless child would be.
    ASSERT_NE(t->Find("Part"), nullptr);
    GameObject *two = t->Find("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(two->ActiveSelf());
    EXPECT_NE(two->GetComponent<TestImage>(), nullptr); // a new type is added
    EXPECT_EQ(two->GetComponent<TestText>()->text, "a");
    // The embedded template itself is untouched by the overrides.
    EXPECT_TRUE(Load("ui/Prefab/Part")->ActiveSelf());
}

TEST_F(TemplateTest, EntryTypeAndClassAreHiddenFromTheComponent) {
    // A component whose own settings include a "type" must not read the entry's type name.
    struct TypeReader : ComponentOf<TypeReader> {
        bool sawType = false;
        std::string kind;
        void ReadFields(TemplateFields &f) override {
            // Records what the component can see while its fields are read; the checks below need
            // both keys to be absent.
            sawType = f.Has("type") || f.Has("class");
            f.Get("kind", kind);
        }
    };
    // Must come before the load, or the entry would be rejected as an unknown component type.
    ComponentRegistry::Get().Register<TypeReader>("TypeReader");
    auto t = LoadText(R"({"components": [{"type": "TypeReader", "kind": "Filled"}]})");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(t->GetComponent<TypeReader>(), nullptr);
    EXPECT_FALSE(t->GetComponent<TypeReader>()->sawType);
    EXPECT_EQ(t->GetComponent<TypeReader>()->kind, "Filled");
}
