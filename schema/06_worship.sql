-- Worship service records and their detail lines.
-- Record codes are PREFIX + DDMMYYYY (day of saving) + '-' + five-digit sequence.
-- The next sequence is taken from the last row of an unordered full read, so each
-- header is clustered on an insertion-ordered id, kode only being unique: clustered
-- on kode, a scan would come back in day-first text order and reuse sequences.
-- Money is DECIMAL(15,2), attendance INT.

-- Sunday services. pf is the preacher kind, nip_pf his number (or 'Eksternal').
-- tempat is the venue code 'SRK' or 'BKL'. validasi_1 / validasi_2 hold the NIMP
-- of the P1 / P5 validator, empty while not validated.
CREATE TABLE IF NOT EXISTS ibadah_minggu (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  jam VARCHAR(10) NULL DEFAULT NULL,
  tempat VARCHAR(10) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  tema_kotbah VARCHAR(255) NULL DEFAULT NULL,
  pf VARCHAR(30) NULL DEFAULT NULL,
  nip_pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  nama_gereja VARCHAR(255) NULL DEFAULT NULL,
  pianis VARCHAR(255) NULL DEFAULT NULL,
  prokantor VARCHAR(255) NULL DEFAULT NULL,
  kantoria VARCHAR(255) NULL DEFAULT NULL,
  multimedia VARCHAR(255) NULL DEFAULT NULL,
  soundman1 VARCHAR(255) NULL DEFAULT NULL,
  soundman2 VARCHAR(255) NULL DEFAULT NULL,
  kantong_rutin DECIMAL(15,2) NOT NULL DEFAULT 0,
  kantong_pembangunan DECIMAL(15,2) NOT NULL DEFAULT 0,
  persepuluhan DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  sbu DECIMAL(15,2) NOT NULL DEFAULT 0,
  kantong_lainlain DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  validasi_1 VARCHAR(20) NULL DEFAULT NULL,
  validasi_2 VARCHAR(20) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_ibadah_minggu_kode (kode),
  KEY idx_ibadah_minggu_tgl (tgl),
  KEY idx_ibadah_minggu_jam (jam, tempat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Council members on duty, one row per slot 'P1' .. 'P15'. id gives the print order.
CREATE TABLE IF NOT EXISTS ibadah_minggu_detail (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  petugas VARCHAR(10) NULL DEFAULT NULL,
  urut INT NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_ibadah_minggu_detail_kode (kode, petugas),
  KEY idx_ibadah_minggu_detail_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sector (house) services. jam is a time of day and sekpel is stored as the text '1' .. '10'.
-- Here pf is the preacher's number and sts_pf the kind. liturgos / pkt hold a NIMP,
-- validasi the nij of the sector coordinator (empty = draft).
CREATE TABLE IF NOT EXISTS ibadah_sektor (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  jam TIME NULL DEFAULT NULL,
  sekpel VARCHAR(5) NULL DEFAULT NULL,
  tuan_rumah VARCHAR(50) NULL DEFAULT NULL,
  nama_tuan_rumah VARCHAR(255) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  tema_kotbah VARCHAR(255) NULL DEFAULT NULL,
  sts_pf VARCHAR(30) NULL DEFAULT NULL,
  pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  liturgos VARCHAR(20) NULL DEFAULT NULL,
  pkt VARCHAR(20) NULL DEFAULT NULL,
  kolekte DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  validasi VARCHAR(20) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_ibadah_sektor_kode (kode),
  KEY idx_ibadah_sektor_tgl (tgl),
  KEY idx_ibadah_sektor_sekpel (sekpel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Categorial (PELKAT) service days. The totals are the sums over the meeting lines.
-- validasi is the nij of the committee member who handed over the money.
CREATE TABLE IF NOT EXISTS ibadah_pelkat (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  jam TIME NULL DEFAULT NULL,
  pelkat VARCHAR(10) NULL DEFAULT NULL,
  validasi VARCHAR(20) NULL DEFAULT NULL,
  total_kolekte DECIMAL(15,2) NOT NULL DEFAULT 0,
  total_syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_ibadah_pelkat_kode (kode),
  KEY idx_ibadah_pelkat_tgl (tgl),
  KEY idx_ibadah_pelkat_pelkat (pelkat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One meeting per region, place and class of a PELKAT day. Stored lines are
-- updated in place by that key, so it is the primary key.
-- tuan_rumah, liturgos and pkt hold a member nij (or 'Pengurus'), pf any officer number.
CREATE TABLE IF NOT EXISTS ibadah_pelkat_detail (
  kode VARCHAR(20) NOT NULL,
  wilayah VARCHAR(20) NOT NULL,
  tempat VARCHAR(20) NOT NULL,
  kelas VARCHAR(30) NOT NULL,
  sts_tuan_rumah VARCHAR(20) NULL DEFAULT NULL,
  tuan_rumah VARCHAR(50) NULL DEFAULT NULL,
  nama_tuan_rumah VARCHAR(255) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  sts_pf VARCHAR(30) NULL DEFAULT NULL,
  pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  liturgos VARCHAR(50) NULL DEFAULT NULL,
  nama_liturgos VARCHAR(255) NULL DEFAULT NULL,
  pkt VARCHAR(50) NULL DEFAULT NULL,
  nama_pkt VARCHAR(255) NULL DEFAULT NULL,
  kolekte DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  PRIMARY KEY (kode, wilayah, tempat, kelas),
  KEY idx_ibadah_pelkat_detail_wilayah (wilayah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Thanksgiving services. tuan_rumah is the host kind, nij the host's number
-- (member, pastor, vicar or student). sekpel is the text '1' .. '10'.
CREATE TABLE IF NOT EXISTS ibadah_syukur (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  jam TIME NULL DEFAULT NULL,
  sekpel VARCHAR(5) NULL DEFAULT NULL,
  tuan_rumah VARCHAR(30) NULL DEFAULT NULL,
  nij VARCHAR(50) NULL DEFAULT NULL,
  nama_tuan_rumah VARCHAR(255) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  judul_ibadah VARCHAR(100) NULL DEFAULT NULL,
  sts_pf VARCHAR(30) NULL DEFAULT NULL,
  pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  liturgos VARCHAR(20) NULL DEFAULT NULL,
  pkt VARCHAR(20) NULL DEFAULT NULL,
  kolekte DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  validasi VARCHAR(20) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_ibadah_syukur_kode (kode),
  KEY idx_ibadah_syukur_tgl (tgl),
  KEY idx_ibadah_syukur_sekpel (sekpel),
  KEY idx_ibadah_syukur_judul (judul_ibadah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Church-holiday and feast-day services. Like Sunday, but the kind is sts_pf and
-- the number pf, the holiday is judul_ibadah, no sermon theme and no other bags.
CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  tgl DATE NULL DEFAULT NULL,
  jam VARCHAR(10) NULL DEFAULT NULL,
  tempat VARCHAR(10) NULL DEFAULT NULL,
  ayat VARCHAR(255) NULL DEFAULT NULL,
  judul_ibadah VARCHAR(100) NULL DEFAULT NULL,
  sts_pf VARCHAR(30) NULL DEFAULT NULL,
  pf VARCHAR(50) NULL DEFAULT NULL,
  nama_pf VARCHAR(255) NULL DEFAULT NULL,
  nama_gereja VARCHAR(255) NULL DEFAULT NULL,
  pianis VARCHAR(255) NULL DEFAULT NULL,
  prokantor VARCHAR(255) NULL DEFAULT NULL,
  kantoria VARCHAR(255) NULL DEFAULT NULL,
  multimedia VARCHAR(255) NULL DEFAULT NULL,
  soundman1 VARCHAR(255) NULL DEFAULT NULL,
  soundman2 VARCHAR(255) NULL DEFAULT NULL,
  kantong_rutin DECIMAL(15,2) NOT NULL DEFAULT 0,
  kantong_pembangunan DECIMAL(15,2) NOT NULL DEFAULT 0,
  persepuluhan DECIMAL(15,2) NOT NULL DEFAULT 0,
  syukur DECIMAL(15,2) NOT NULL DEFAULT 0,
  sbu DECIMAL(15,2) NOT NULL DEFAULT 0,
  jml_jemaat INT NULL DEFAULT 0,
  keterangan TEXT NULL,
  validasi_1 VARCHAR(20) NULL DEFAULT NULL,
  validasi_2 VARCHAR(20) NULL DEFAULT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_ibadah_hariraya_kode (kode),
  KEY idx_ibadah_hariraya_tgl (tgl),
  KEY idx_ibadah_hariraya_judul (judul_ibadah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Council members on duty at a holiday service, slots 'P1' .. 'P30'.
CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi_detail (
  id INT NOT NULL AUTO_INCREMENT,
  kode VARCHAR(20) NOT NULL,
  nimp VARCHAR(20) NULL DEFAULT NULL,
  petugas VARCHAR(10) NULL DEFAULT NULL,
  urut INT NULL DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_ibadah_hariraya_detail_kode (kode, petugas),
  KEY idx_ibadah_hariraya_detail_nimp (nimp)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
