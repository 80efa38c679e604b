/*
 * Appends the object's box or triangles to the caller's geometry, converted by its local-to-world
 * matrix.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Transform.h"

namespace engine {

void NavMeshSource::Collect(NavMeshGeometry& out) const {
  const Mat4& m = transform().LocalToWorldMatrix();
  if (kind_ == Kind::Box) out.AddBox(m, center_, size_);
  else out.AddMesh(m, vertices_, indices_);
}

}  // namespace engine
