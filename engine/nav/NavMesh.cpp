#include "engine/core/Compat.h"
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {
namespace {

// Per crowd; Detour walks every slot a few times each plan, so room for far more than a battle holds costs.
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
// Detour divides by the radius when slowing down at the goal; agents "of radius 0" use this one, in a crowd
// of their own so that nobody avoids or pushes them.
constexpr float kGhostRadius = 0.05f;
constexpr float kArrived = 0.01f;
constexpr float kRetargetDistance = 0.05f;
constexpr float kFollowDistance = 1.0f;  // farther target moves plan a new path
const float kExtents[3] = {2.0f, 4.0f, 2.0f};
// Paths, neighbours and avoidance are planned at this rate; in between, agents move every frame along the
// velocities last planned (see Drift).
constexpr float kDefaultPlanningRate = 20.0f;

using Clock = std::chrono::steady_clock;

struct Timer {
  Timer(bool on, double& sink) : on_(on), sink_(sink) {
    if (on_) t0_ = Clock::now();
  }
  ~Timer() { Stop(); }
  void Stop() {
    if (on_) sink_ += std::chrono::duration<double>(Clock::now() - t0_).count();
    on_ = false;
  }
  bool on_;
  double& sink_;
  Clock::time_point t0_;
};

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
float Dist(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

bool SameParams(const dtCrowdAgentParams& x, const dtCrowdAgentParams& y) {
  auto eq = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  return eq(x.radius, y.radius) && eq(x.height, y.height) && eq(x.maxAcceleration, y.maxAcceleration) &&
         eq(x.maxSpeed, y.maxSpeed) && eq(x.collisionQueryRange, y.collisionQueryRange) &&
         eq(x.pathOptimizationRange, y.pathOptimizationRange) && eq(x.separationWeight, y.separationWeight) &&
         x.updateFlags == y.updateFlags && x.obstacleAvoidanceType == y.obstacleAvoidanceType &&
         x.queryFilterType == y.queryFilterType && x.userData == y.userData;
}

template <class T, void (*Free)(T*)>
struct RcPtr {
  T* p;
  explicit RcPtr(T* q) : p(q) {}
  ~RcPtr() { if (p) Free(p); }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

}  // namespace

struct NavMesh::Impl {
  World* world = nullptr;
  NavMeshBuildSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowds[2] = {nullptr, nullptr};  // [0] everyone, [1] agents of radius 0
  dtQueryFilter filter;
  int polygons = 0;
  std::vector<NavMeshAgent*> agents;  // registration order
  SystemHandle system;
  uint32_t meshBuild = 0;  // counts builds, so cached polygon bounds of an older mesh are not trusted
  float planInterval = 1.0f / kDefaultPlanningRate;
  float sincePlan = 0;
  bool planNow = true;  // the first tick after a build plans at once
  // A crowd whose last plan changed nothing, with everyone in it asked to stand (the dead, say), plans the
  // same again until something touches it: its plans are skipped meanwhile (see Settle). A crowd that ever
  // planned a path may still have work queued, so only crowds that never did are skipped.
  bool settled[2] = {false, false};
  bool pathsAsked[2] = {false, false};
  void Touch(int c) { settled[c] = false; }
  // The last build's inputs and Detour data: a scene that builds the same ground again (every level's
  // arena) skips Recast and loads a copy of the data, which gives the very same mesh.
  std::vector<float> builtFrom;
  std::vector<unsigned char> builtData;
  int builtPolygons = 0;

  ~Impl() { FreeMesh(); }

  void FreeMesh() {
    for (auto*& c : crowds) {
      dtFreeCrowd(c);
      c = nullptr;
    }
    dtFreeNavMeshQuery(query);
    query = nullptr;
    dtFreeNavMesh(mesh);
    mesh = nullptr;
    polygons = 0;
    ++meshBuild;
    planNow = true;
    for (int c = 0; c < 2; ++c) settled[c] = pathsAsked[c] = false;
    for (NavMeshAgent* a : agents) {
      a->onMesh_ = false;
      a->index_ = -1;
    }
  }

  dtCrowdAgentParams Params(const NavMeshAgent& a, float maxSpeed) const {
    dtCrowdAgentParams p{};
    bool ghost = a.radius_ <= 0;
    p.radius = ghost ? kGhostRadius : std::min(a.radius_, kMaxAgentRadius);
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = std::max(p.radius, 0.5f) * 12.0f;
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 5.0f);
    p.separationWeight = ghost ? 0.0f : 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!ghost) p.updateFlags |= DT_CROWD_SEPARATION;
    // Sampling safe velocities is most of the crowd's cost; an agent that wants to stand still needs none.
    if (!ghost && maxSpeed > 0 && !a.isStopped_ && a.hasDestination_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
  }

  bool Nearest(Vec3 p, dtPolyRef& ref, float* out) const {
    ref = 0;
    if (!query) return false;
    float c[3] = {p.x, p.y, p.z};
    query->findNearestPoly(c, kExtents, &filter, &ref, out);
    return ref != 0;
  }

  // Remembers the bounds of the polygon found near `a`'s destination.
  void CacheDestinationPoly(NavMeshAgent& a, dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    a.destPolyMesh_ = 0;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return;
    Vec3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < poly->vertCount; ++i) {
      Vec3 v = V(&tile->verts[poly->verts[i] * 3]);
      mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
      mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    a.destPolyMin_ = mn;
    a.destPolyMax_ = mx;
    a.destPolyMesh_ = meshBuild;
  }

  // True when some walkable polygon lies within the search box around `p`, as Nearest would find. The
  // polygon found last time answers most calls: if its vertex bounds meet the box, so do the (wider) search
  // bounds of the mesh, and a search would succeed.
  bool HasPolyNear(NavMeshAgent& a, Vec3 p) const {
    if (a.destPolyMesh_ == meshBuild && a.destPolyMesh_ != 0) {
      const Vec3 &mn = a.destPolyMin_, &mx = a.destPolyMax_;
      if (p.x + kExtents[0] >= mn.x && p.x - kExtents[0] <= mx.x && p.y + kExtents[1] >= mn.y &&
          p.y - kExtents[1] <= mx.y && p.z + kExtents[2] >= mn.z && p.z - kExtents[2] <= mx.z)
        return true;
    }
    dtPolyRef ref;
    float q[3];
    if (!Nearest(p, ref, q)) return false;
    CacheDestinationPoly(a, ref);
    return true;
  }

  dtCrowdAgent* AgentOf(const NavMeshAgent& a) const {
    return a.onMesh_ ? crowds[a.crowd_]->getEditableAgent(a.index_) : nullptr;
  }

  // Puts the agent on the mesh at (or near) `where`, its transform with it.
  bool Place(NavMeshAgent& a, Vec3 where) {
    Transform& t = a.transform();
    a.version_ = t.Version();
    if (!mesh) return false;
    dtPolyRef ref;
    float p[3];
    if (a.placedMesh_ == meshBuild && a.placedMesh_ != 0 && a.placedFrom_.x == where.x && a.placedFrom_.y == where.y &&
        a.placedFrom_.z == where.z && std::signbit(a.placedFrom_.x) == std::signbit(where.x) &&
        std::signbit(a.placedFrom_.y) == std::signbit(where.y) && std::signbit(a.placedFrom_.z) == std::signbit(where.z)) {
      ref = a.placedRef_;
      p[0] = a.placedAt_.x, p[1] = a.placedAt_.y, p[2] = a.placedAt_.z;
    } else if (Nearest(where, ref, p)) {
      a.placedFrom_ = where;
      a.placedAt_ = V(p);
      a.placedRef_ = ref;
      a.placedMesh_ = meshBuild;
    } else {
      Log::Warning("NavMeshAgent " + a.gameObject().Name() + " is not close enough to the navigation mesh");
      return false;
    }
    int crowd = a.radius_ <= 0 ? 1 : 0;
    dtCrowdAgentParams params = Params(a, a.speed_);
    Touch(crowd);
    int idx = crowds[crowd]->addAgent(p, &params);
    if (idx < 0) {
      Log::Warning("NavMeshAgent " + a.gameObject().Name() + ": the crowd is full");
      return false;
    }
    a.crowd_ = crowd;
    a.index_ = idx;
    a.onMesh_ = true;
    a.stopSent_ = false;
    a.requestPending_ = a.hasDestination_;
    a.velocity_ = {};
    if (a.updatePosition_) t.SetPosition(V(p) + Vec3{0, a.baseOffset_, 0});
    a.version_ = t.Version();
    return true;
  }

  void Remove(NavMeshAgent& a) {
    if (a.onMesh_ && crowds[a.crowd_]) {
      crowds[a.crowd_]->removeAgent(a.index_);
      Touch(a.crowd_);
    }
    a.onMesh_ = false;
    a.index_ = -1;
  }

  // A target that moved a little along open ground: slide the end of the current path to it instead of
  // planning a new path (which also drops the agent's wall cache). Anything else is planned afresh.
  bool FollowTarget(const NavMeshAgent& a, dtCrowdAgent& ag, dtPolyRef ref, const float* p) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.targetReplan || ag.partial) return false;
    if (ag.corridor.getPathCount() == 0 || dtVdist2DSqr(ag.targetPos, p) > kFollowDistance * kFollowDistance) return false;
    if (!ag.corridor.moveTargetPosition(p, query, crowds[a.crowd_]->getFilter(ag.params.queryFilterType))) return false;
    const float* t = ag.corridor.getTarget();
    if (ag.corridor.getLastPoly() != ref || dtVdist2DSqr(t, p) > 1e-6f) return false;  // blocked on the way
    ag.targetRef = ref;
    dtVcopy(ag.targetPos, t);
    return true;
  }

  void RequestTarget(NavMeshAgent& a) {
    dtCrowdAgent* ag = AgentOf(a);
    if (ag) Touch(a.crowd_);
    a.requestPending_ = false;
    a.stopSent_ = false;
    dtPolyRef ref;
    float p[3];
    if (!ag || !Nearest(a.destination_, ref, p)) {
      if (ag) crowds[a.crowd_]->resetMoveTarget(a.index_);
      a.remaining_ = 0;
      return;
    }
    if (!FollowTarget(a, *ag, ref, p)) {
      crowds[a.crowd_]->requestMoveTarget(a.index_, ref, p);
      pathsAsked[a.crowd_] = true;
    }
    CacheDestinationPoly(a, ref);
    a.requested_ = a.destination_;
    a.goal_ = V(p);
    a.remaining_ = Dist(ag->npos, p);
  }

  float Remaining(const NavMeshAgent& a, const dtCrowdAgent& ag) const {
    if (!a.hasDestination_) return 0;
    float goal[3] = {a.goal_.x, a.goal_.y, a.goal_.z};
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) return Dist(ag.npos, goal);
    float d = Dist(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i) d += Dist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
      d += Dist(&ag.cornerVerts[(ag.ncorners - 1) * 3], goal);
    return d;
  }

  // A frame between two plans: what the crowd's update does to a walking agent once its velocity is
  // planned (accelerate towards the planned velocity, move, stay on the mesh), and its planning clocks run.
  void Drift(dtCrowd& crowd, dtCrowdAgent& ag, float dt) {
    if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) return;
    ag.targetReplanTime += dt;
    const bool following = ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    if (following && (ag.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) ag.topologyOptTime += dt;
    if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY && !(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      // Asked velocities (a stop) take effect at once, as they would in a plan.
      dtVcopy(ag.dvel, ag.targetPos);
      dtVcopy(ag.nvel, ag.targetPos);
      ag.desiredSpeed = dtVlen(ag.targetPos);
    } else {
      // The plan never exceeds the agent's top speed; braking lowers it between plans too.
      float s = dtVlen(ag.nvel);
      if (s > ag.params.maxSpeed) dtVscale(ag.nvel, ag.nvel, s > 0 ? ag.params.maxSpeed / s : 0.0f);
    }
    const float maxDelta = ag.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, ag.nvel, ag.vel);
    float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(ag.vel, ag.vel, dv);
    if (dtVlen(ag.vel) > 0.0001f) dtVmad(ag.npos, ag.npos, ag.vel, dt);
    else dtVset(ag.vel, 0, 0, 0);
    // Standing where the corridor already put it: moving it there again would change nothing.
    const float* at = ag.corridor.getPos();
    if (ag.npos[0] != at[0] || ag.npos[1] != at[1] || ag.npos[2] != at[2]) {
      const dtQueryFilter* filter = crowd.getFilter(ag.params.queryFilterType);
      ag.corridor.movePosition(ag.npos, query, filter);
      dtVcopy(ag.npos, ag.corridor.getPos());
    }
    if (!following) {
      ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
      ag.partial = false;
    }
  }

  // What a plan may change of a standing agent, to tell whether it changed anything.
  struct Standing {
    float npos[3], vel[3], nvel[3], dvel[3], disp[3], desiredSpeed, pos[3], target[3];
    dtPolyRef first;
    int npath, ncorners;
    unsigned char state, targetState;
    bool partial;
  };
  static Standing StateOf(const dtCrowdAgent& ag) {
    Standing s{};
    dtVcopy(s.npos, ag.npos);
    dtVcopy(s.vel, ag.vel);
    dtVcopy(s.nvel, ag.nvel);
    dtVcopy(s.dvel, ag.dvel);
    dtVcopy(s.disp, ag.disp);
    s.desiredSpeed = ag.desiredSpeed;
    dtVcopy(s.pos, ag.corridor.getPos());
    dtVcopy(s.target, ag.corridor.getTarget());
    s.first = ag.corridor.getFirstPoly();
    s.npath = ag.corridor.getPathCount();
    s.ncorners = ag.ncorners;
    s.state = ag.state;
    s.targetState = ag.targetState;
    s.partial = ag.partial;
    return s;
  }
  static bool Same(const Standing& x, const Standing& y) {
    auto eq = [](const float* a, const float* b, int n) {
      for (int i = 0; i < n; ++i)
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
      return true;
    };
    return eq(x.npos, y.npos, 3) && eq(x.vel, y.vel, 3) && eq(x.nvel, y.nvel, 3) && eq(x.dvel, y.dvel, 3) &&
           eq(x.disp, y.disp, 3) && eq(&x.desiredSpeed, &y.desiredSpeed, 1) && eq(x.pos, y.pos, 3) &&
           eq(x.target, y.target, 3) && x.first == y.first && x.npath == y.npath && x.ncorners == y.ncorners &&
           x.state == y.state && x.targetState == y.targetState && x.partial == y.partial;
  }
  // Asked to stand still and standing: no path to follow, no velocities to sample, nothing moving.
  static bool Stands(const dtCrowdAgent& ag) {
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || (ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) return false;
    const bool still = ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
                       (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY && dtVlenSqr(ag.targetPos) == 0);
    return still && dtVlenSqr(ag.vel) == 0 && dtVlenSqr(ag.nvel) == 0 && dtVlenSqr(ag.dvel) == 0;
  }

  // Plans crowd `c`, or skips a plan that would change nothing. A plan of standing agents reads only their
  // states (neighbours, walls and the proximity grid are found afresh each plan, and no path is queued), so
  // one that left every state as it was would leave them so again; of it, only the replanning clock runs.
  void Plan(int c, float dt) {
    std::vector<Standing>& before = standingBuf;
    before.clear();
    bool candidate = !pathsAsked[c];
    if (settled[c] || candidate)
      for (NavMeshAgent* a : agents) {
        if (!a->onMesh_ || a->crowd_ != c) continue;
        const dtCrowdAgent* ag = crowds[c]->getAgent(a->index_);
        if (!Stands(*ag)) {
          candidate = false;
          break;
        }
        before.push_back(StateOf(*ag));
      }
    if (settled[c] && candidate) {
      for (NavMeshAgent* a : agents)
        if (a->onMesh_ && a->crowd_ == c) crowds[c]->getEditableAgent(a->index_)->targetReplanTime += dt;
      return;
    }
    crowds[c]->update(dt, nullptr);
    settled[c] = false;
    if (!candidate) return;
    size_t i = 0;
    for (NavMeshAgent* a : agents) {
      if (!a->onMesh_ || a->crowd_ != c) continue;
      if (!Same(before[i++], StateOf(*crowds[c]->getAgent(a->index_)))) return;
    }
    settled[c] = true;
  }
  std::vector<Standing> standingBuf;

  float MaxSpeed(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.isStopped_) return a.speed_;
    float left = a.remaining_ - a.stoppingDistance_;
    if (left <= kArrived) return 0;
    if (!a.autoBraking_) return a.speed_;
    // Brakes at the agent's acceleration so it halts at the stopping distance.
    return std::min(a.speed_, std::sqrt(2.0f * a.acceleration_ * left));
  }
};

// --- one navigation per world, a service of the world ---

NavMesh::NavMesh(World& world) : impl_(std::make_unique<Impl>()) { impl_->world = &world; }

NavMesh::~NavMesh() {
  for (NavMeshAgent* a : impl_->agents) {
    a->registered_ = false;
    a->onMesh_ = false;
    a->index_ = -1;
  }
  impl_->agents.clear();
}

NavMesh* NavMesh::Find(const World& world) { return world.Find<NavMesh>(); }

NavMesh& NavMesh::Attach(World& world) {
  if (NavMesh* n = world.Find<NavMesh>()) return *n;
  NavMesh& nav = world.Emplace<NavMesh>(world);
  nav.impl_->system = world.AddSystem(FramePhase::Animators, [n = &nav, t = &Time::Of(world)] { n->Tick(t->DeltaTime()); }, -10);
  return nav;
}

namespace {
bool fail(const char* what) {
  Log::Error(std::string("NavMesh: ") + what + " failed");
  return false;
}

// Recast's whole build, from triangles to Detour's navigation data.
bool BuildData(const NavMeshGeometry& geo, std::vector<float>& verts, const NavMeshBuildSettings& s,
               unsigned char*& data, int& size, int& polygons) {
  const int nv = static_cast<int>(geo.vertices.size());
  const int nt = static_cast<int>(geo.indices.size() / 3);

  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.01f);
  cfg.ch = std::max(s.cellHeight, 0.01f);
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RcPtr<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, geo.indices.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, geo.indices.data(), areas.data(), nt, *hf, cfg.walkableClimb))
    return fail("rasterising");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return fail("compact heightfield");
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return fail("contours");
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  if (pmesh->npolys == 0) {
    Log::Warning("NavMesh: no walkable surface");
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  dtVcopy(params.bmin, pmesh->bmin);
  dtVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("navigation data");
  polygons = pmesh->npolys;
  return true;
}
}  // namespace

bool NavMesh::Build(const NavMeshGeometry& geo, const NavMeshBuildSettings& s) {
  Impl& I = *impl_;
  I.FreeMesh();
  I.settings = s;
  if (geo.Empty()) {
    Log::Warning("NavMesh: nothing to build from");
    return false;
  }
  std::vector<float> verts;
  verts.reserve(geo.vertices.size() * 3);
  for (Vec3 v : geo.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<float> key = verts;
  for (int i : geo.indices) key.push_back(static_cast<float>(i));
  key.insert(key.end(), {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                         s.minRegionArea});
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  if (!I.builtData.empty() && key == I.builtFrom) {
    size = static_cast<int>(I.builtData.size());
    data = static_cast<unsigned char*>(dtAlloc(I.builtData.size(), DT_ALLOC_PERM));
    std::copy(I.builtData.begin(), I.builtData.end(), data);
    polygons = I.builtPolygons;
  } else if (!BuildData(geo, verts, s, data, size, polygons)) {
    return false;
  } else {
    I.builtFrom = std::move(key);
    I.builtData.assign(data, data + size);
    I.builtPolygons = polygons;
  }
  I.mesh = dtAllocNavMesh();
  if (dtStatusFailed(I.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    I.FreeMesh();
    return fail("navigation mesh");
  }
  I.query = dtAllocNavMeshQuery();
  if (dtStatusFailed(I.query->init(I.mesh, 2048))) {
    I.FreeMesh();
    return fail("query");
  }
  for (auto*& c : I.crowds) {
    c = dtAllocCrowd();
    if (!c->init(kMaxAgents, kMaxAgentRadius, I.mesh)) {
      I.FreeMesh();
      return fail("crowd");
    }
    // Medium avoidance quality: 22 velocity samples an agent a frame instead of 75.
    dtObstacleAvoidanceParams avoid = *c->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    c->setObstacleAvoidanceParams(0, &avoid);
  }
  I.polygons = polygons;
  for (NavMeshAgent* a : I.agents) I.Place(*a, a->transform().Position() - Vec3{0, a->baseOffset_, 0});
  return true;
}

bool NavMesh::BuildFromSources(const GameObject* root, const NavMeshBuildSettings& settings) {
  NavMeshGeometry geo;
  std::vector<NavMeshSource*> sources =
      root ? root->GetComponentsInChildren<NavMeshSource>() : impl_->world->FindObjectsOfType<NavMeshSource>();
  for (NavMeshSource* s : sources)
    if (s->IsActiveAndEnabled()) s->Collect(geo);
  return Build(geo, settings);
}

void NavMesh::Clear() { impl_->FreeMesh(); }
bool NavMesh::HasMesh() const { return impl_->mesh != nullptr; }
int NavMesh::PolygonCount() const { return impl_->polygons; }
const NavMeshBuildSettings& NavMesh::Settings() const { return impl_->settings; }
int NavMesh::AgentCount() const { return static_cast<int>(impl_->agents.size()); }

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, Vec3& hit) const {
  if (!impl_->query) return false;
  float c[3] = {point.x, point.y, point.z}, e[3] = {maxDistance, maxDistance, maxDistance}, p[3];
  dtPolyRef ref = 0;
  impl_->query->findNearestPoly(c, e, &impl_->filter, &ref, p);
  if (!ref || Vec3::Distance(V(p), point) > maxDistance) return false;
  hit = V(p);
  return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  Impl& I = *impl_;
  dtPolyRef a, b;
  float pa[3], pb[3];
  if (!I.Nearest(from, a, pa) || !I.Nearest(to, b, pb)) return false;
  constexpr int kMax = 256;
  dtPolyRef path[kMax];
  int n = 0;
  I.query->findPath(a, b, pa, pb, &I.filter, path, &n, kMax);
  if (n == 0 || path[n - 1] != b) return false;
  float pts[kMax * 3];
  int np = 0;
  I.query->findStraightPath(pa, pb, path, n, pts, nullptr, nullptr, &np, kMax);
  for (int i = 0; i < np; ++i) corners.push_back(V(&pts[i * 3]));
  return np > 0;
}

void NavMesh::Register(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  impl_->agents.push_back(a);
  Timer t(profiling_, stats_.detourSeconds);
  impl_->Place(*a, a->transform().Position() - Vec3{0, a->baseOffset_, 0});
}

void NavMesh::Unregister(NavMeshAgent* a) {
  if (!a->registered_) return;
  impl_->Remove(*a);
  a->registered_ = false;
  a->hasDestination_ = false;
  a->velocity_ = {};
  a->remaining_ = 0;
  std::erase(impl_->agents, a);
}

void NavMesh::Forget(NavMeshAgent* a) {
  if (!a->registered_) return;
  impl_->Remove(*a);
  a->registered_ = false;
  std::erase(impl_->agents, a);
}

bool NavMesh::RequestDestination(NavMeshAgent* a) {
  if (!a->onMesh_ || !impl_->HasPolyNear(*a, a->destination_)) return false;
  if (!a->hasDestination_ || Vec3::Distance(a->destination_, a->requested_) > kRetargetDistance)
    a->requestPending_ = true;
  a->hasDestination_ = true;
  return true;
}

void NavMesh::Warp(NavMeshAgent* a) {
  impl_->Remove(*a);
  impl_->Place(*a, a->transform().Position() - Vec3{0, a->baseOffset_, 0});
}

void NavMesh::SetPlanningRate(float hz) {
  impl_->planInterval = hz > 0 ? 1.0f / hz : 0.0f;
  impl_->planNow = true;
}

float NavMesh::PlanningRate() const { return impl_->planInterval > 0 ? 1.0f / impl_->planInterval : 0.0f; }

void NavMesh::Tick(float dt) {
  Timer whole(profiling_, stats_.tickSeconds);
  ++stats_.ticks;
  Impl& I = *impl_;
  if (!I.mesh || dt <= 0) return;
  // Plan when a planning interval has passed (a little slack so 1/60 steps add up to 1/20 in three frames).
  I.sincePlan += dt;
  const bool plan = I.planNow || I.planInterval <= 0 || I.sincePlan >= I.planInterval * 0.999f;
  if (plan) {
    I.planNow = false;
    I.sincePlan = I.planInterval > 0 && I.sincePlan >= I.planInterval * 0.999f ? I.sincePlan - I.planInterval : 0.0f;
    if (I.sincePlan >= I.planInterval) I.sincePlan = 0;  // after a long frame, do not plan again at once
  }
  int counts[2] = {0, 0};
  // One timer for the whole loop: two clock reads an agent cost more than most of what they time.
  Timer requests(profiling_, stats_.detourSeconds);
  for (NavMeshAgent* a : I.agents) {
    Transform& t = a->transform();
    {
      if (!a->onMesh_) {
        // Retry only once the agent was moved, so a stray one does not warn every frame.
        if (t.Version() == a->version_ || !I.Place(*a, t.Position() - Vec3{0, a->baseOffset_, 0})) continue;
      } else if (a->updatePosition_ && t.Version() != a->version_) {
        I.Remove(*a);
        if (!I.Place(*a, t.Position() - Vec3{0, a->baseOffset_, 0})) continue;
      }
      if (int want = a->radius_ <= 0 ? 1 : 0; want != a->crowd_) {
        Vec3 at = V(I.AgentOf(*a)->npos);
        I.Remove(*a);
        if (!I.Place(*a, at)) continue;
      }
      if (a->resetPending_) {
        I.crowds[a->crowd_]->resetMoveTarget(a->index_);
        I.Touch(a->crowd_);
        a->resetPending_ = false;
      }
      if (a->isStopped_) {
        if (!a->stopSent_) {
          const float zero[3] = {0, 0, 0};
          I.crowds[a->crowd_]->requestMoveVelocity(a->index_, zero);
          I.Touch(a->crowd_);
          a->stopSent_ = true;
        }
      } else if (plan && a->hasDestination_ && (a->requestPending_ || a->stopSent_)) {
        // New targets wait for the next plan, which is the only place the crowd would read them.
        I.RequestTarget(*a);
      }
    }
    const dtCrowdAgentParams params = I.Params(*a, I.MaxSpeed(*a));
    // Only a settled crowd needs to know whether they changed (see Plan).
    if (I.settled[a->crowd_] && !SameParams(I.crowds[a->crowd_]->getAgent(a->index_)->params, params))
      I.Touch(a->crowd_);
    I.crowds[a->crowd_]->updateAgentParameters(a->index_, &params);
    ++counts[a->crowd_];
  }
  {
    if (plan) {
      for (int c = 0; c < 2; ++c)
        if (counts[c]) I.Plan(c, dt);
    } else {
      for (NavMeshAgent* a : I.agents)
        if (dtCrowdAgent* ag = I.AgentOf(*a)) I.Drift(*I.crowds[a->crowd_], *ag, dt);
    }
  }
  requests.Stop();
  for (NavMeshAgent* a : I.agents) {
    const dtCrowdAgent* ag = I.AgentOf(*a);
    if (!ag) continue;
    a->velocity_ = V(ag->vel);
    a->remaining_ = I.Remaining(*a, *ag);
    Transform& t = a->transform();
    Vec3 p;
    bool move = false;
    if (a->updatePosition_) {
      p = V(ag->npos) + Vec3{0, a->baseOffset_, 0};
      move = !(t.Position() == p);
    }
    // The world rotation does not depend on the position: both are set in one go (one dirty mark of
    // the unit's hierarchy, not two).
    Vec3 flat{a->velocity_.x, 0, a->velocity_.z};
    if (a->updateRotation_ && flat.SqrLength() > 1e-4f) {
      const Quat q = Quat::RotateTowards(t.Rotation(), Quat::LookRotation(flat), a->angularSpeed_ * dt);
      if (move) t.SetPositionAndRotation(p, q);
      else t.SetRotation(q);
    } else if (move) {
      t.SetPosition(p);
    }
    a->version_ = t.Version();
  }
}

}  // namespace engine
