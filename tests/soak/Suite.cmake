# Soak runs: every mode played headless with random input for a fixed number of frames, failing on
# a body state that is not finite, a vehicle under the ground, or one that left the world unstopped.
# Seed 4 drives the crane carrier off the ground's edge, so the world bounds are met as well.
foreach(seed 1 4)
  add_test(NAME soak.every_mode.seed${seed} COMMAND $<TARGET_FILE:sitework> soak --frames 3000 --seed ${seed})
  set_tests_properties(soak.every_mode.seed${seed} PROPERTIES TIMEOUT 600)
endforeach()
