-- The history of the congregation's records, and the photos kept apart from it.
--
-- Tables holding congregation data keep every version of their rows (system versioning,
-- at the end of this script; MariaDB only). A photo would be copied into every version of
-- its row, so photos live once each in `foto_simpan`, keyed by their SHA-1; the row keeps
-- only a reference ('TARVIK-FOTO:' and the hash), which the triggers below put in place of
-- the bytes whatever statement writes them. Readers turn a reference back into the photo.
--
-- `riwayat` says who changed a record and when: one row per save or deletion, written by
-- the rules in the save's own transaction. `mulai` is the moment the save began (the record
-- as it was is read as of then), `waktu` the moment it had written everything.
--
-- Also the migration step to version 8.

CREATE TABLE IF NOT EXISTS foto_simpan (
  sha1 CHAR(40) CHARACTER SET ascii NOT NULL,
  isi LONGBLOB NOT NULL,
  PRIMARY KEY (sha1)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS riwayat (
  id BIGINT NOT NULL AUTO_INCREMENT,
  tabel VARCHAR(64) NOT NULL,
  kunci VARCHAR(64) NOT NULL,
  aksi VARCHAR(10) NOT NULL,
  username VARCHAR(100) NULL DEFAULT NULL,
  mulai DATETIME(6) NOT NULL,
  waktu DATETIME(6) NOT NULL,
  PRIMARY KEY (id),
  KEY idx_riwayat_kunci (tabel, kunci, waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- header_kk: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM header_kk WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE header_kk SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- detail_kk: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM detail_kk WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE detail_kk SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- pendeta: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM pendeta WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE pendeta SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- vikaris: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM vikaris WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE vikaris SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- mhs_praktek: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM mhs_praktek WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE mhs_praktek SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- majelis: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM majelis WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE majelis SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- phmj: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM phmj WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE phmj SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- majelis_group: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM majelis_group WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE majelis_group SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

-- daftar_nikah: photos stored so far move to the store.
INSERT IGNORE INTO foto_simpan (sha1, isi)
  SELECT SHA1(foto), foto FROM daftar_nikah WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';
UPDATE daftar_nikah SET foto = CONCAT('TARVIK-FOTO:', SHA1(foto)) WHERE LENGTH(foto) > 0 AND LEFT(foto, 12) <> 'TARVIK-FOTO:';

DELIMITER //

CREATE OR REPLACE TRIGGER header_kk_foto_ins BEFORE INSERT ON header_kk FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER header_kk_foto_upd BEFORE UPDATE ON header_kk FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER detail_kk_foto_ins BEFORE INSERT ON detail_kk FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER detail_kk_foto_upd BEFORE UPDATE ON detail_kk FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER pendeta_foto_ins BEFORE INSERT ON pendeta FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER pendeta_foto_upd BEFORE UPDATE ON pendeta FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER vikaris_foto_ins BEFORE INSERT ON vikaris FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER vikaris_foto_upd BEFORE UPDATE ON vikaris FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER mhs_praktek_foto_ins BEFORE INSERT ON mhs_praktek FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER mhs_praktek_foto_upd BEFORE UPDATE ON mhs_praktek FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER majelis_foto_ins BEFORE INSERT ON majelis FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER majelis_foto_upd BEFORE UPDATE ON majelis FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER phmj_foto_ins BEFORE INSERT ON phmj FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER phmj_foto_upd BEFORE UPDATE ON phmj FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER majelis_group_foto_ins BEFORE INSERT ON majelis_group FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER majelis_group_foto_upd BEFORE UPDATE ON majelis_group FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER daftar_nikah_foto_ins BEFORE INSERT ON daftar_nikah FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

CREATE OR REPLACE TRIGGER daftar_nikah_foto_upd BEFORE UPDATE ON daftar_nikah FOR EACH ROW
BEGIN
  IF LENGTH(NEW.foto) > 0 AND LEFT(NEW.foto, 12) <> 'TARVIK-FOTO:' THEN
    INSERT IGNORE INTO foto_simpan (sha1, isi) VALUES (SHA1(NEW.foto), NEW.foto);
    SET NEW.foto = CONCAT('TARVIK-FOTO:', SHA1(NEW.foto));
  END IF;
END//

DELIMITER ;

-- The tables of congregation data keep every version of their rows, the photos moved out
-- first. Left out: the program's bookkeeping (number_series, the stored counts, the change
-- logs, the photo store, schema_version), the open election office (vote_phmj_urutan), the
-- day's PELKAT mark (check_update_pelkat), the default photos, and the user accounts and
-- rights, whose old password hashes are better forgotten. MariaDB alone has versioning:
-- these statements are not sent to MySQL, which keeps no history.
/*M!100300 ALTER TABLE gereja ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE tema_tahunan ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE urutan_pelkat ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE header_kk ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE detail_kk ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE registrasi ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE attestasi ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE attestasi_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_minggu ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_minggu_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_sektor ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_pelkat ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_pelkat_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_syukur ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_hariraya_gerejawi ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE ibadah_hariraya_gerejawi_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE pendeta ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE vikaris ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE mhs_praktek ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE majelis ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE phmj ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE majelis_group ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE daftar_baptis ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE daftar_katekisasi_sidi ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE daftar_nikah ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE mpag ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE mpag_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE vote_phmj_validasi ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE vote_phmj_validasi_detail ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE vote_phmj_pemilihan ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE pinjam_barang ADD SYSTEM VERSIONING */;
/*M!100300 ALTER TABLE pinjam_barang_detail ADD SYSTEM VERSIONING */;
