#pragma once
// Forward declarations of the navigation module.
namespace engine {
class NavMesh;
class NavMeshAgent;
class NavMeshSource;
class NavMeshSurface;
struct NavMeshGeometry;
struct NavMeshBuildSettings;
}  // namespace engine
