#include "game/course/RegisterCourse.h"

#include "engine/scene/Reflection.h"
#include "game/course/Checkpoint.h"
#include "game/course/CourseCamera.h"
#include "game/course/CourseCar.h"
#include "game/course/CourseMenu.h"
#include "game/course/LapTimer.h"

namespace sw {

// Registers the checkpoint course: its car, cameras, gates, lap timer and menu button.
void registerCourseTypes(TypeRegistry& types) {
    types.add<CourseCar>();
    types.add<CourseCamera>();
    types.add<LapTimer>();
    types.add<Checkpoint>();
    types.add<CourseMenu>();
}

}  // namespace sw
