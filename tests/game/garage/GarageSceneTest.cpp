// The garage scene with a store on disk: a plate picture taken from a file shows on the turntable's
// plates and, after the file is gone, on the crane carrier of a crane level; a file that is not a
// picture says so and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DataAssets.h"
#include "app/EngineTypes.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/DefaultResources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "app/GameTypes.h"
#include "game/garage/VehicleSelect.h"
#include "game/drive/CarControllerCrane.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/store/TempFolder.h"

namespace sw::test {
namespace {

const std::filesystem::path kContent = SITEWORK_CONTENT_DIR;

// Everything a scene needs, without a window. Declaration order matters: the log is built before
// the world that takes it and the types before the loader, and the folder outlives the store whose
// database file lies in it.
struct GarageRig {
    TempFolder folder;
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, kContent / "prefabs"};
    std::unique_ptr<SceneManager> scenes;
    DataAssets assets{kContent / "resources", log};
    std::unique_ptr<ProgressStore> store;
    GraphicsSettings graphics;
    UiSystem ui;
    AudioSystem audio;

    GarageRig() {
        log.setEcho(false);
        store = std::make_unique<ProgressStore>(folder / "progress.db", log);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        SceneList list;
        for (const char* name : {"giris", "vinc", "forklift", "traktor", "dozer", "Garage"}) list.add(name, kContent / "scenes" / (std::string(name) + ".json"));
        scenes = std::make_unique<SceneManager>(world, loader, std::move(list));
        scenes->setDeterministic(true);
        // The list type is spelled out because pointers to different service classes have no
        // common type the compiler could deduce.
        for (WorldService* s : std::initializer_list<WorldService*>{scenes.get(), &assets, store.get(), &resources,
                                                                    &graphics, &ui, &audio})
            world.addService(*s);
    }
    // Loading is in two steps: loadScene asks for the scene and applyPending puts it in place. The
    // frame after that lets its components run once before a test looks at them. A failed ASSERT
    // leaves only this method, with the last log line as the explanation.
    void open(const std::string& scene) {
        ASSERT_TRUE(scenes->loadScene(scene)) << (log.lines().empty() ? "" : log.lines().back().text);
        scenes->applyPending();
        world.frame(1.0f / 60.0f);
    }
    // Throwing names the missing path in the test's failure, where a null would only crash at the
    // caller.
    [[nodiscard]] Object& at(const std::string& path) const {
        Object* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    [[nodiscard]] VehicleSelect& garage() const { return *at("Garage").getComponent<VehicleSelect>(); }
    // An empty string means that the renderer has no material; the path must lead to an object
    // that has a renderer.
    [[nodiscard]] std::string plateTexture(const std::string& path) const {
        const Material* m = at(path).getComponent<MeshRenderer>()->material;
        return m ? m->textureName : "";
    }
    [[nodiscard]] std::string message() const { return at("Canvas/Message").getComponent<Text>()->text; }
};

void writePicture(const std::filesystem::path& file) {
    // 64 by 16 pixels of four bytes, all white and opaque. Stepping by 12 bytes lands on the red
    // byte of every third pixel, so the picture has a pattern and its alpha stays untouched.
    std::vector<std::uint8_t> px(64 * 16 * 4, 255);
    for (std::size_t i = 0; i < px.size(); i += 12) px[i] = 0;
    std::string error;
    ASSERT_TRUE(writePng(file.string(), 64, 16, px, error)) << error;
}

TEST(GarageScene, APlatePictureShowsOnThePlatesAndInTheLevels) {
    GarageRig rig;
    rig.open("Garage");
    // Read before the import, so that the last check can show the name really changed.
    const std::string stockTexture = rig.plateTexture("Turntable/Crane/Body/PlateFront");
    EXPECT_FALSE(rig.at("Canvas/Bottom/PlatePicture").activeSelf()) << "no picture yet, no empty frame";

    const auto chosen = rig.folder / "my plate.png";
    writePicture(chosen);
    rig.garage().ImportPlatePicture(chosen.string());
    rig.world.frame(1.0f / 60.0f);
    // The number stored for machine 0 is 1 after the first import and appears in the texture's
    // name as v1; it goes up with each further import, as a later test shows.
    EXPECT_EQ(rig.store->getInt("TruckPlatePicture0"), 1);
    EXPECT_EQ(rig.plateTexture("Turntable/Crane/Body/PlateFront"), "garage.plate0.v1");
    EXPECT_EQ(rig.plateTexture("Turntable/Crane/Body/PlateRear"), "garage.plate0.v1");
    EXPECT_TRUE(rig.at("Canvas/Bottom/PlatePicture").activeSelf());
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "pictures" / "plate0.png"));

    // The chosen file is not read again: the level shows the stored copy.
    std::filesystem::remove(chosen);
    rig.open("vinc");
    EXPECT_EQ(rig.plateTexture("Level0/Rig/Vehicle/Carrier/Body/PlateFront"), "garage.plate0.v1");
    EXPECT_NE(stockTexture, "garage.plate0.v1");
}

TEST(GarageScene, AFileThatIsNoPictureIsRefusedAndChangesNothing) {
    GarageRig rig;
    rig.open("Garage");
    const auto good = rig.folder / "good.png";
    writePicture(good);
    // A good picture goes in first, so that the refused file has something it could damage: the
    // number, the stored copy and the texture.
    rig.garage().ImportPlatePicture(good.string());
    const auto text = rig.folder / "letter.jpg";
    // The name ends in .jpg but the content is plain text, so the refusal has to come from the
    // bytes and not from the extension.
    writeBytes(text, "Dear garage, please paint my crane.\n");
    const std::string before = readBytes(rig.folder / "pictures" / "plate0.png");

    rig.garage().ImportPlatePicture(text.string());
    rig.world.frame(1.0f / 60.0f);
    EXPECT_NE(rig.message().find("letter.jpg is not a PNG or JPEG picture"), std::string::npos) << rig.message();
    EXPECT_EQ(rig.store->getInt("TruckPlatePicture0"), 1);
    EXPECT_EQ(readBytes(rig.folder / "pictures" / "plate0.png"), before);
    EXPECT_EQ(rig.plateTexture("Turntable/Crane/Body/PlateFront"), "garage.plate0.v1");

    rig.garage().ImportAvatar((rig.folder / "nowhere.png").string());
    // No frame runs between the call and this check: the message is set during the import itself.
    EXPECT_NE(rig.message().find("nowhere.png does not exist"), std::string::npos) << rig.message();
    EXPECT_FALSE(rig.store->hasKey("AvatarID"));
}

TEST(GarageScene, TheFieldsTakeTypedPlateTextAndADroppedPictureByItsOwnPath) {
    GarageRig rig;
    rig.open("Garage");
    // Input events are sent between frames and take effect in the next one, so each event below is
    // followed by a frame.
    const auto frame = [&] { rig.world.frame(1.0f / 60.0f); };
    auto* plate = rig.at("Canvas/Bottom/PlateEntry").getComponent<InputField>();
    auto* picture = rig.at("Canvas/Bottom/PlateFileEntry").getComponent<InputField>();
    plate->focus();
    // The text is longer than the field accepts. The surplus is dropped, yet the newline at the
    // end must still get through and submit.
    rig.world.input().textEvent("SW 26 LONGER THAN TEN\n");
    frame();
    EXPECT_EQ(rig.store->getString("TruckPlate0"), "SW 26 LONG") << "Return stores the plate, at most 10 letters";

    // The window's path of a dropped file may hold letters the field cannot draw: the file is
    // still read from its own path, not from what the field shows.
    const auto chosen = rig.folder / "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE plate.png";
    writePicture(chosen);
    rig.world.input().fileDropEvent(chosen.string());
    frame();
    EXPECT_EQ(rig.store->getInt("TruckPlatePicture0"), 0) << "a drop with no picture field focused is ignored";
    picture->focus();
    rig.world.input().fileDropEvent(chosen.string());
    frame();
    frame();
    // Taking the dropped file also ends the editing, without Return being pressed.
    EXPECT_FALSE(picture->focused());
    EXPECT_EQ(rig.store->getInt("TruckPlatePicture0"), 1) << rig.message();
    EXPECT_EQ(rig.message(), "The plate shows the picture now.");

    // Typed and submitted, the field's own text is the path.
    const auto typed = rig.folder / "typed.png";
    writePicture(typed);
    picture->setText(typed.string());
    picture->focus();
    rig.world.input().textEvent("\n");
    frame();
    // The second import counts on to 2.
    EXPECT_EQ(rig.store->getInt("TruckPlatePicture0"), 2) << rig.message();
}

TEST(GarageScene, PlateTextShowsOnAPlateWithoutPicture) {
    GarageRig rig;
    // The text is stored before the level opens, because the plate is checked right after opening.
    rig.store->setString("TruckPlate0", "SW 26");
    rig.open("vinc");
    // The plate's text is part of the texture's name, and the drawn sprite is found in the
    // resource library under that same name.
    EXPECT_EQ(rig.plateTexture("Level0/Rig/Vehicle/Carrier/Body/PlateFront"), "garage.plateText:SW 26");
    const Sprite* plate = rig.resources.find<Sprite>("garage.plateText:SW 26");
    ASSERT_TRUE(plate);
    // Ink inside the border: the letters were drawn.
    int ink = 0;
    // Leaves out 10 pixels on each side so that a dark border does not count. Pixels take four
    // bytes, and a first byte below 100 means dark; more than 200 such pixels cannot come from a
    // blank plate.
    for (int y = 10; y < plate->height() - 10; ++y)
        for (int x = 10; x < plate->width() - 10; ++x)
            if (plate->pixels()[static_cast<std::size_t>((y * plate->width() + x) * 4)] < 100) ++ink;
    EXPECT_GT(ink, 200);
}

TEST(GarageScene, TheStockCraneInALevelKeepsThePrefabsNumbersAndLooks) {
    GarageRig rig;
    rig.open("vinc");
    Object& carrier = rig.at("Level0/Rig/Vehicle/Carrier/Body/BodyYellow");
    // The plain name shows that the shared material is in use. A painted machine gets one with the
    // colour appended, such as machineYellow#1E50B4.
    EXPECT_EQ(carrier.getComponent<MeshRenderer>()->material->name(), "machineYellow");
    EXPECT_EQ(rig.at("Level0/Rig/Vehicle/Carrier/Body/PlateFront").getComponent<MeshRenderer>()->material->name(),
              "numberPlate");
    EXPECT_EQ(rig.at("Level0/Rig/Vehicle/Carrier").find("Body/GaragePartExhaust"), nullptr)
        << "no part objects on a stock machine";
}

TEST(GarageScene, FittedPartsShowOnTheLevelsCarrierAndTheHornSoundsDifferent) {
    GarageRig rig;
    // Kind, option, machine: Ring30 is option 3 on machine 0. Both this key and the fitted option
    // below are needed, because a fitted part that is not owned reads as stock.
    for (const char* key : {"Ring30", "Exhaust20", "Guard10", "Horn20", "Roof10"}) rig.store->setInt(key, 1);
    for (const auto& [key, option] : std::initializer_list<std::pair<const char*, int>>{
             {"RingID0", 3}, {"ExhaustID0", 2}, {"GuardID0", 1}, {"HornID0", 2}, {"RoofID0", 1}})
        rig.store->setInt(key, option);
    rig.open("vinc");
    const std::string carrier = "Level0/Rig/Vehicle/Carrier";
    int goldRims = 0;
    // Walks the whole tree below the wheels and counts renderers, not objects, whose material is
    // steel tinted in the gold rims' colour.
    std::function<void(const Object&)> count = [&](const Object& o) {
        for (MeshRenderer* r : o.getComponents<MeshRenderer>())
            if (r->material && r->material->name() == "steel#D4AF37") ++goldRims;
        for (const auto& c : o.children()) count(*c);
    };
    count(rig.at(carrier + "/Wheels"));
    EXPECT_EQ(goldRims, 8) << "every rim of the eight wheels";
    // Each fitted kind gets one holder object under the body, with the part's pieces as its
    // children.
    EXPECT_EQ(rig.at(carrier + "/Body/GaragePartExhaust").children().size(), 2u);
    EXPECT_EQ(rig.at(carrier + "/Body/GaragePartGuard").children().size(), 4u);
    EXPECT_EQ(rig.at(carrier + "/Body/GaragePartRoof").children().size(), 3u);
    const auto* car = rig.at(carrier).getComponent<CarControllerCrane>();
    // Stops here when no horn is set, since the next lines read through it.
    ASSERT_TRUE(car->horn);
    EXPECT_EQ(car->horn->name(), "garage.deepHorn");
    EXPECT_GT(car->horn->length(), 1.0f) << "the deep horn is the stock one played slower";
}

// Materials of the renderers under root whose mesh is named mesh, each once.
std::set<std::string> materialsOf(const Object& root, std::string_view mesh) {
    std::set<std::string> out;
    std::function<void(const Object&)> walk = [&](const Object& o) {
        for (MeshRenderer* r : o.getComponents<MeshRenderer>())
            if (r->meshName && r->meshName->name() == mesh && r->material) out.insert(r->material->name());
        for (const auto& c : o.children()) walk(*c);
    };
    walk(root);
    return out;
}

// Each case gets a fresh rig and so a fresh store; keys from one machine cannot reach the next.
TEST(GarageScene, TheOtherMachinesShowTheirPartsAndKeepTheirPaintedHubs) {
    struct Case {
        const char* scene;
        const char* vehicle;
        int machine;
        int pieces[3];  // exhaust, guard, roof pieces expected (-1: the kind is not taken, no object)
    };
    // Twin stacks, the guard and the beacon bar owned and fitted on each machine (keys for all,
    // so a kind a mode lacks must be left off even when the store holds it).
    for (const Case& c : {Case{"forklift", "Level0/Forklift", 3, {2, -1, 3}}, Case{"traktor", "Level0/Tractor", 4, {2, 4, 3}},
                          Case{"dozer", "Level0/Machine", 6, {2, -1, 3}}}) {
        SCOPED_TRACE(c.scene);
        GarageRig rig;
        const std::string m = std::to_string(c.machine);
        for (const char* kind : {"Exhaust2", "Guard1", "Roof1"}) rig.store->setInt(kind + m, 1);
        for (const auto& [kind, option] : std::initializer_list<std::pair<const char*, int>>{
                 {"ExhaustID", 2}, {"GuardID", 1}, {"RoofID", 1}})
            rig.store->setInt(kind + m, option);
        // Machine 3 is the second forklift, not a stock machine, so without this key the choice
        // would fall back to machine 2. Machines 4 and 6 are stock and owned anyway.
        rig.store->setInt("Truck" + m, 1);
        // The key for the chosen machine does not follow the scene's name: the dozer's is plain
        // TruckID.
        rig.store->setInt(std::string(c.scene) == "forklift" ? "TruckIDforklift" : std::string(c.scene) == "traktor"
                                                                   ? "TruckIDTraktor" : "TruckID", c.machine);
        // Both paint slots, 2 * machine and the one after it, so 6 and 7 for machine 3. With the
        // same colour in both, the expected name does not depend on which slot paints the hubs.
        rig.store->setInt("TruckColor" + std::to_string(2 * c.machine), 0x1E50B4);
        rig.store->setInt("TruckColor" + std::to_string(2 * c.machine + 1), 0x1E50B4);
        rig.open(c.scene);
        const Object& vehicle = rig.at(c.vehicle);
        const char* holders[] = {"Body/GaragePartExhaust", "Body/GaragePartGuard", "Body/GaragePartRoof"};
        for (int k = 0; k < 3; ++k) {
            const Object* holder = vehicle.find(holders[k]);
            // Here the holder itself must be missing, not just empty.
            if (c.pieces[k] < 0) EXPECT_EQ(holder, nullptr) << holders[k];
            else {
                ASSERT_NE(holder, nullptr) << holders[k];
                EXPECT_EQ(holder->children().size(), static_cast<std::size_t>(c.pieces[k])) << holders[k];
            }
        }
        // Comparing with a set of one name requires every rim that has a material to use this one;
        // a single hub left in another colour would add a second name.
        EXPECT_EQ(materialsOf(vehicle, "rim"), std::set<std::string>{"machineYellow#1E50B4"})
            << "stock rims keep the hubs' paint when other parts are fitted";

        // Gold rims replace the paint on the hubs.
        rig.store->setInt("Ring3" + m, 1);
        rig.store->setInt("RingID" + m, 3);
        // The scene is opened again because parts are fitted from the store when a level loads.
        rig.open(c.scene);
        EXPECT_EQ(materialsOf(rig.at(c.vehicle), "rim"), std::set<std::string>{"steel#D4AF37"});
    }
}

TEST(GarageScene, TheTurntableOffersOnlyThePartsAMachineTakes) {
    GarageRig rig;
    rig.store->setInt("Coins", 5000);
    rig.open("Garage");
    VehicleSelect& garage = rig.garage();
    // One character for each part row, in the order rims, exhaust, guard, horn, roof bar: 1 when
    // the row is shown, 0 when hidden.
    const auto shown = [&] {
        std::string out;
        for (int k = 0; k < 5; ++k) out += rig.at("Canvas/Parts/Part" + std::to_string(k)).activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shown(), "11111") << "crane carrier";
    // The upper edge of a row's fitting button; a larger value is higher on the panel.
    const auto rowTop = [&](int k) {
        return rig.at("Canvas/Parts/Fit" + std::to_string(k)).getComponent<RectTransform>()->anchorMax.y;
    };
    const float thirdRow = rowTop(2);
    // Modes are numbered 0 crane, 1 forklift, 2 tractor and 3 loader-backhoe.
    garage.ShowMode(1);
    EXPECT_EQ(shown(), "11001") << "forklift: rims, exhaust, roof bar";
    EXPECT_EQ(rowTop(4), thirdRow) << "the roof bar row moves up into the first free place";
    // Row 2 is the guard, which the forklift does not take. The methods are called directly, as
    // the hidden row offers nothing to press, and must leave both store and coins alone.
    garage.NextPart(2);
    garage.FitPart(2);
    EXPECT_EQ(rig.store->getInt("GuardID2"), 0) << "a hidden kind is neither shown nor sold";
    EXPECT_EQ(rig.store->getInt("Coins"), 5000);
    // Moves from the stock roof to option 1, then buys and fits it in one call for 160 coins.
    garage.NextPart(4);
    garage.FitPart(4);
    EXPECT_EQ(rig.store->getInt("RoofID2"), 1);
    EXPECT_EQ(rig.store->getInt("Coins"), 5000 - 160);
    rig.world.frame(1.0f / 60.0f);  // the previous option's pieces go at the frame's end
    EXPECT_EQ(rig.at("Turntable/Forklift/Body/GaragePartRoof").children().size(), 3u) << "the beacon bar on the display model";
    garage.ShowMode(2);
    EXPECT_EQ(shown(), "11101") << "tractor: rims, exhaust, guard, roof bar";
    garage.ShowMode(3);
    EXPECT_EQ(shown(), "11001") << "loader-backhoe";
    garage.ShowMode(0);
    // The guard is back in the third place that the roof bar had taken over, so moving rows up is
    // undone when the mode changes.
    EXPECT_EQ(rowTop(2), thirdRow);
    EXPECT_GT(rowTop(3), rowTop(4)) << "back on the crane every row in its own place";
}

}  // namespace
}  // namespace sw::test
